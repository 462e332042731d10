// The report page's core over real task queues, report descriptors and module report files:
// the column tree, the parameters offered, loading, saving, automatic assignment by names,
// deleting and restoring module report files.
#include <gtest/gtest.h>

#include <memory>

#include "linkwindow/link_window_fixture.h"
#include "model/queue/task_cl.h"
#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"
#include "reports/report_tree.h"
#include "reports/text_sections.h"
#include "screens/link/column_tree.h"
#include "screens/link/names_match.h"
#include "screens/link/report_assignment.h"
#include "screens/link/report_recycle.h"
#include "shell/program_state.h"
#include "support/test_queue.h"

namespace {

// Content reads a whole file into a string, or returns "" when the read yields nothing. The tests
// use it to compare a file before and after a load-and-write round trip.
std::string Content(const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "";
}

// Each row gives two names and whether NamesMatch accepts them, with the inline notes naming the
// rule the row exercises. The second name may carry further words after the part that matches, as
// "T1 подача ТК-12" does.
TEST(NamesMatchTest, Table) {
    struct Case {
        const char* a;
        const char* b;
        bool match;
    };
    const Case cases[] = {
        {"Т1 подача", "T1 подача ТК-12", true},   // Cyrillic Т against Latin T, two words joined
        {"Т1 подача", "T2 подача ТК-12", false},  // the joined words differ
        {"T1", "T1", true},                       // equal names
        {"Qсут", "Qсут сумма", false},            // a sum name never matches a plain one
        {"Qсут+", "Qсут сумма", true},            // both sums: "+" dropped, word found
        {"Qсут.", "Qсут", true},                  // dots dropped
        {"Ргаз", "Pгаз узла", true},              // Cyrillic Р against Latin P
        {"pгаз", "Pгаз узла", true},              // "p" and "P" are one class
        {"tнв", "Tнв узла", false},               // "t" and "T" are not
        {"Gмасса", "gмасса", true},               // words compared in lower case
        {"Давление", "Давление узла", true},      // other first characters: a class of their own
        {"Давление", "P Давление", false},        // ... which never meets the five classes
        {"1Давление", "Давление", false},
        {"", "", false},  // an empty name matches nothing
        {"Q", "", false},
        {"  ", "Q", false},
        {"Итог Q", "Итог Q", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesMatch(c.a, c.b), c.match) << c.a << " / " << c.b;
    // IsSumName recognises sum words in either alphabet, such as "сум", "sum" and "итог". A name
    // without one, like "Q", is a plain name, and plain names never match sum names.
    EXPECT_TRUE(IsSumName("Q сум"));
    EXPECT_TRUE(IsSumName("sum"));
    EXPECT_TRUE(IsSumName("итог"));
    EXPECT_FALSE(IsSumName("Q"));
}

class ReportAssignTest : public LinkWindowTest {
  protected:
    // Form lists the report descriptors in the reports directory, including their columns, and
    // returns the node whose base file name equals stem. A missing stem records a test failure but
    // still returns an empty node, so the caller can go on.
    ReportTreeNode Form(const std::string& stem) {
        ReportTree tree;
        ListReportDescriptors(Shell().ReportsDir, "", tree, kListWithColumns);
        for (const ReportTreeNode& node : tree.Nodes)
            if (ExtractBaseName(node.Data.Path) == stem)
                return node;
        ADD_FAILURE() << "no form " << stem;
        return {};
    }
    std::unique_ptr<Task_CL> Queue(const std::string& moduleDir) {
        // The queue file is named after the module directory itself: for ".../0F01/" it opens
        // ".../0F01/0F01.tsk". This is why moduleDir must end with a delimiter.
        const std::string dirName = ExtractFileName(ExcludeTrailingPathDelimiter(moduleDir));
        return std::make_unique<Task_CL>(0, Shell().DbPath, "", "", moduleDir + dirName + ".tsk",
                                         Shell().AlgorithmList.get(), false);
    }
    // A form whose column titles meet the task names of NamedModule().
    std::string WriteNamedForm() {
        // "Т1 подача" meets "T1 подача ТК-12". The plain "Qсут" meets the plain task "Qсут". The
        // sum "Qсут+" meets only "Qсут сумма". "Давление" meets "Давление узла".
        const char* titles[] = {"Т1 подача", "Qсут", "Qсут+", "Давление"};
        IniFile ini(JoinPath(Shell().ReportsDir, "00000003.ini"));
        ini.WriteString(kSecReport, kKeyName, "Ведомость узла");
        ini.WriteString(kSecReport, kKeyTitle, "Ведомость узла учета");
        // Four columns each get their own section, with Id i + 1 and the title above. The returned
        // stem "00000003" is what callers pass to Form().
        ini.WriteInteger(kSecReport, kKeyColumns, 4);
        WriteTextSection(ini, "Шапка формы", kSecHeader);
        for (int i = 0; i < 4; ++i) {
            ini.WriteInteger(ColumnSection(i), kKeyId, i + 1);
            ini.WriteString(ColumnSection(i), kKeyTitle, titles[i]);
        }
        EXPECT_TRUE(ini.Save());
        return "00000003";
    }
    // Hourly and daily tasks named like the form's columns (a sum first), one monthly task,
    // and a disabled hourly task whose entries are no parameters.
    std::string NamedModule() {
        std::vector<TestTask> tasks;
        for (uint16_t alg : {1, 2}) {
            // For alg 1 the base is 0x0200, so the hourly parameters are 0x0201 to 0x0204. For alg
            // 2 the base is 0x0300, so the daily parameters are 0x0301 to 0x0304. The monthly task
            // below uses 0x0401.
            const uint16_t base = static_cast<uint16_t>(0x0100 * (alg + 1));
            tasks.push_back({alg, "T1 подача ТК-12", {uint16_t(base + 1)}});
            tasks.push_back({alg, "Qсут сумма", {uint16_t(base + 2)}});
            tasks.push_back({alg, "Qсут", {uint16_t(base + 3)}});
            tasks.push_back({alg, "Давление узла", {uint16_t(base + 4)}});
        }
        tasks.push_back({3, "T1 подача ТК-12", {0x0401}});
        tasks.push_back({1, "Шаблон", {}, false});
        return WriteTestModule(world_.modulesDir, world_.dbDirectory, "0F01", tasks);
    }
    // Numbers lists the parameter number of each row of a kind node. The expectations show 0 for a
    // row with nothing assigned.
    static std::vector<int> Numbers(const KindNode& node) {
        std::vector<int> numbers;
        for (const ColumnRow& row : node.Rows)
            numbers.push_back(row.Number);
        return numbers;
    }
};

TEST_F(ReportAssignTest, OffersOnlyRealParametersOfEnabledTasksOfTheKind) {
    const auto queue = Queue(NamedModule());
    // The full queue starts with the module's template: disabled tasks of every kind.
    ASSERT_GT(queue->TemplateCount(), 0);
    // Only enabled tasks with entries are offered for a kind. The hourly list holds the four alg 1
    // tasks as "hex / name" texts and leaves out both the template and "Шаблон".
    const std::vector<OfferedParam> hourly = OfferedParams(queue.get(), 0);
    std::vector<std::string> texts;
    for (const OfferedParam& p : hourly)
        texts.push_back(p.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"0201 / T1 подача ТК-12", "0202 / Qсут сумма",
                                               "0203 / Qсут", "0204 / Давление узла"}));
    // The test expects 1536 as the item count of an hourly parameter. Later tests see the same
    // figure saved as MaxIndexH.
    EXPECT_EQ(hourly[0].ItemCount, 1536);
    // Kind 2 offers only the one monthly task, and a null queue offers nothing. TaskNamePart
    // strips the "hex / " prefix to give back the task name.
    EXPECT_EQ(OfferedParams(queue.get(), 2).size(), 1u);
    EXPECT_TRUE(OfferedParams(nullptr, 0).empty());
    EXPECT_EQ(TaskNamePart("0201 / T1 подача ТК-12"), "T1 подача ТК-12");
}

// With no queue, FillColumns builds all three kind nodes. A daily-only queue keeps just the daily
// node, which sits at index 0 but keeps Kind 1.
TEST_F(ReportAssignTest, ColumnTreeHasANodePerKindOfTheQueue) {
    const ReportTreeNode form = Form("00000001");
    ColumnTree tree = FillColumns(nullptr, form);
    ASSERT_EQ(tree.size(), 3u);  // no queue: all three kinds
    EXPECT_EQ(tree[2].Caption, "Месячные архивы");
    ASSERT_EQ(tree[0].Rows.size(), 3u);
    // Rows are addressed by their column section, so row 1 of form 00000001 is "Id_3" and its
    // caption is that column's title.
    EXPECT_EQ(tree[0].Rows[1].Path, "Id_3");
    EXPECT_EQ(tree[0].Rows[1].Caption, "T1, °C");

    const auto daily = Queue(WriteTestModule(world_.modulesDir, world_.dbDirectory, "0D01",
                                             {{2, "Суточный / Q", {0x0301}}}));
    tree = FillColumns(daily.get(), form);
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].Kind, 1);
    EXPECT_EQ(tree[0].Caption, "Суточные архивы");
}

// Saving a daily-only module writes just Report, Footer and the one assigned column, and Report
// holds only Name and TypeD. An own title that was left empty is not stored, so on reload
// Own[tpTitle] is false and the form's title returns. The empty middle footer line is stored as a
// single blank.
TEST_F(ReportAssignTest, DailyOnlyModuleSavesTypeDOnlyAndTheFirstTaskGetsItsMaxIndex) {
    const std::string moduleDir = WriteTestModule(world_.modulesDir, world_.dbDirectory, "0D01",
                                                  {{2, "Суточный / Q", {0x0301}}});
    const auto queue = Queue(moduleDir);
    ReportAssignment report = LoadReportAssignment(queue.get(), Form("00000001"), "");
    ASSERT_EQ(report.Columns.size(), 1u);
    // Row 0 of the only node takes the first offered daily parameter, 0x0301, which is then saved
    // as ArchiveD in Id_1.
    AssignRow(report.Columns[0], 0, OfferedParams(queue.get(), 1).at(0));
    report.Own[tpTitle] = true;  // own title chosen but left empty
    report.Title.clear();
    report.Own[tpFooter] = true;
    report.Footer = {"Подпись", "", "М.П."};
    std::string message;
    ASSERT_TRUE(SaveModuleReport(report, moduleDir + "Reports", message)) << message;

    const IniFile ini(moduleDir + "Reports/00000001.ini");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Report", "Footer", "Id_1"}));
    EXPECT_EQ(ini.ReadSection("Report"), (std::vector<std::string>{"Name", "TypeD"}));
    EXPECT_EQ(ini.ReadString("Report", "Name", ""), "Часовая ведомость");
    EXPECT_EQ(ini.ReadString("Report", "TypeD", ""), "1");
    EXPECT_EQ(ini.ReadString("Id_1", "ArchiveD", ""), "0301");
    // MaxIndexD is written beside the archive number. The test expects 366 for this daily
    // parameter.
    EXPECT_EQ(ini.ReadString("Id_1", "MaxIndexD", ""), "366");
    EXPECT_EQ(ShowTextSection(ini, "Footer"), (std::vector<std::string>{"Подпись", " ", "М.П."}));

    // Read back: own footer, the form's title, the assignment.
    const ReportAssignment again =
        LoadReportAssignment(queue.get(), Form("00000001"), moduleDir + "Reports/00000001.ini");
    EXPECT_FALSE(again.Own[tpTitle]);
    EXPECT_EQ(again.Title, "Ведомость учета тепловой энергии за час");
    EXPECT_TRUE(again.Own[tpFooter]);
    EXPECT_FALSE(again.Own[tpHeader]);
    EXPECT_EQ(again.Columns[0].Rows[0].Text, "0301 / Суточный / Q");
    EXPECT_TRUE(again.Columns[0].Defined);
}

TEST_F(ReportAssignTest, OneNumberUsedByThreeKindsStaysAssignedInEachAndAppearanceIsKept) {
    // The demo module uses 0101 in its hourly, daily and monthly tasks alike; its daily form
    // gets the same numbers for the other two kinds.
    const std::string file = DemoModuleDir() + "Reports/00000002.ini";
    {
        IniFile stored(file);
        for (const char* kind : {"H", "M"}) {
            stored.WriteString("Report", std::string("Type") + kind, "1");
            for (int id = 1; id <= 4; ++id)
                stored.WriteString("Id_" + std::to_string(id), std::string("Archive") + kind,
                                   "010" + std::to_string(id));
        }
        ASSERT_TRUE(stored.Save());
    }
    // The stored file now names 0101 to 0104 for the hourly and monthly kinds as well as the daily
    // one. Loading keeps all three kinds, because the queue has those numbers in every kind.
    const auto queue = Queue(DemoModuleDir());
    ReportAssignment report = LoadReportAssignment(queue.get(), Form("00000002"), file);
    ASSERT_EQ(report.Columns.size(), 3u);
    for (const KindNode& node : report.Columns) {
        EXPECT_TRUE(node.Defined) << node.Caption;
        EXPECT_EQ(Numbers(node), (std::vector<int>{0x0101, 0x0102, 0x0103, 0x0104}));
    }
    EXPECT_EQ(report.Columns[1].Rows[0].Text, "0101 / Суточный архив");
    // Clearing the monthly node's second row removes only Id_2's ArchiveM on write. Id_2's hourly
    // entry and Id_1's MaxIndexM of 48 are kept.
    ClearRow(report.Columns[2], 1);
    std::string message;
    ASSERT_TRUE(WriteReportAssignment(report, file, message)) << message;

    const IniFile ini(file);
    EXPECT_EQ(ini.ReadString("Id_1", "ArchiveD", ""), "0101");
    EXPECT_EQ(ini.ReadString("Id_1", "MaxIndexM", ""), "48");
    EXPECT_FALSE(ini.ValueExists("Id_2", "ArchiveM"));
    EXPECT_EQ(ini.ReadString("Id_2", "ArchiveH", ""), "0102");
    // The report view window's appearance options survive.
    EXPECT_EQ(ini.ReadString("Id_1", "ColWidth", ""), "80");
    EXPECT_EQ(ini.ReadString("Id_15000", "ColWidth", ""), "120");
    EXPECT_EQ(ini.ReadString("TitleOpt", "s", ""), "1");
    // Report stays the first section after the rewrite.
    EXPECT_EQ(ini.ReadSections().front(), "Report");
}

// Loading each demo report file and writing it straight back must reproduce the file byte for
// byte. The hourly form's first kind node and the daily form's second kind node must come out
// defined.
TEST_F(ReportAssignTest, TheDemoModulesAreLinkedAsThePageSavesThem) {
    for (const auto& [module, stem] :
         {std::pair{DemoModuleDir(), "00000001"}, std::pair{DemoModuleDir(), "00000002"},
          std::pair{world_.reports.Controller.ModuleDir + "/", "00000001"}}) {
        const std::string file = module + "Reports/" + stem + ".ini";
        const std::string before = Content(file);
        const auto queue = Queue(module);
        const ReportAssignment report = LoadReportAssignment(queue.get(), Form(stem), file);
        std::string message;
        ASSERT_TRUE(WriteReportAssignment(report, file, message)) << message;
        EXPECT_EQ(Content(file), before) << file;
        EXPECT_TRUE(report.Columns[stem == std::string("00000001") ? 0 : 1].Defined) << file;
    }
}

// Id_1's 0301 under ArchiveH is a daily number and Id_3's FFFF is the template's no-parameter
// value, so both rows load as 0. Id_4 keeps 0x0204 for hourly and 0x0304 for daily. The monthly
// node still has the form's three rows, with none defined.
TEST_F(ReportAssignTest, StoredNumbersOfAnotherKindOrNoParameterAreDropped) {
    const std::string moduleDir = NamedModule();
    const auto queue = Queue(moduleDir);
    const std::string file = moduleDir + "Reports/00000001.ini";
    IniFile ini(file);
    ini.WriteString("Report", "TypeH", "1");
    ini.WriteString("Id_1", "ArchiveH", "0301");  // a daily parameter
    ini.WriteString("Id_3", "ArchiveH", "FFFF");  // the template's "no parameter"
    ini.WriteString("Id_4", "ArchiveH", "0204");
    ini.WriteString("Id_4", "ArchiveD", "0304");
    std::string message;
    // The Reports directory must exist before Save can write the file into it.
    ASSERT_TRUE(CreateDirectoryPath(moduleDir + "Reports", message));
    ASSERT_TRUE(ini.Save());
    const ReportAssignment report = LoadReportAssignment(queue.get(), Form("00000001"), file);
    EXPECT_EQ(Numbers(report.Columns[0]), (std::vector<int>{0, 0, 0x0204}));
    EXPECT_EQ(Numbers(report.Columns[1]), (std::vector<int>{0, 0, 0x0304}));
    EXPECT_EQ(report.Columns.size(), 3u);
    EXPECT_TRUE(report.Columns[2].Rows.size() == 3 && !report.Columns[2].Defined);
}

TEST_F(ReportAssignTest, AutoByColumnTitlesMatchesNamesAndNeverASumWithAPlainName) {
    const auto queue = Queue(NamedModule());
    ReportAssignment report = LoadReportAssignment(queue.get(), Form(WriteNamedForm()), "");
    ASSERT_EQ(report.Columns.size(), 3u);
    // Matching by column titles fills 4 hourly, 4 daily and 1 monthly row, 9 in all. "Qсут" takes
    // the plain 0x0203 and "Qсут+" takes the sum 0x0202. The monthly kind has only "T1 подача
    // ТК-12", so its other three rows stay 0.
    EXPECT_EQ(AutoAssign(queue.get(), report.Columns, kAutoByColumns, false), 9);
    EXPECT_EQ(Numbers(report.Columns[0]), (std::vector<int>{0x0201, 0x0203, 0x0202, 0x0204}));
    EXPECT_EQ(Numbers(report.Columns[1]), (std::vector<int>{0x0301, 0x0303, 0x0302, 0x0304}));
    EXPECT_EQ(Numbers(report.Columns[2]), (std::vector<int>{0x0401, 0, 0, 0}));
    EXPECT_TRUE(report.Columns[2].Defined);
}

TEST_F(ReportAssignTest, AutoFromEachSourceKindAndOnlyEmptyRows) {
    const auto queue = Queue(NamedModule());
    const ReportTreeNode form = Form(WriteNamedForm());
    // For each source kind, the one assignment in row 0 is copied by task name to every kind. Row
    // 0 gets 0x0100 * (Kind + 2) + 1: kind 0 gives 0x0201, kind 1 gives 0x0301 and kind 2 gives
    // 0x0401. Rows the source leaves empty stay 0 everywhere.
    for (int source = 0; source < kReportKinds; ++source) {
        ReportAssignment report = LoadReportAssignment(queue.get(), form, "");
        KindNode& from = report.Columns[source];
        AssignRow(from, 0, OfferedParams(queue.get(), source).at(0));  // "T1 подача ТК-12"
        AutoAssign(queue.get(), report.Columns, source, false);
        for (const KindNode& node : report.Columns) {
            const int expected = 0x0100 * (node.Kind + 2) + 1;
            EXPECT_EQ(Numbers(node), (std::vector<int>{expected, 0, 0, 0}))
                << "source " << source << ", kind " << node.Kind;
        }
    }

    ReportAssignment report = LoadReportAssignment(queue.get(), form, "");
    AssignRow(report.Columns[1], 0, *FindOffered(OfferedParams(queue.get(), 1), 0x0304));
    // With true, only empty rows are filled, so the hand-picked 0x0304 in row 0 survives even
    // though row 3 also gets 0x0304. With false, every row is matched again by title, and row 0
    // becomes 0x0301.
    AutoAssign(queue.get(), report.Columns, kAutoByColumns, true);
    EXPECT_EQ(Numbers(report.Columns[1]), (std::vector<int>{0x0304, 0x0303, 0x0302, 0x0304}));
    AutoAssign(queue.get(), report.Columns, kAutoByColumns, false);
    EXPECT_EQ(Numbers(report.Columns[1])[0], 0x0301);
}

// The queue has a single daily task, so the report has one node, which is daily. Copying from
// hourly or monthly sources finds nothing and assigns 0 rows, while matching by titles gives the
// "Т1 подача" column its one parameter.
TEST_F(ReportAssignTest, AutoFromAKindTheModuleLacksAssignsNothing) {
    const auto queue = Queue(WriteTestModule(world_.modulesDir, world_.dbDirectory, "0D01",
                                             {{2, "T1 подача ТК-12", {0x0301}}}));
    ReportAssignment report = LoadReportAssignment(queue.get(), Form(WriteNamedForm()), "");
    EXPECT_EQ(AutoAssign(queue.get(), report.Columns, 0, false), 0);
    EXPECT_EQ(AutoAssign(queue.get(), report.Columns, 2, false), 0);
    EXPECT_FALSE(report.Columns[0].Defined);
    EXPECT_EQ(AutoAssign(queue.get(), report.Columns, kAutoByColumns, false), 1);
}

TEST_F(ReportAssignTest, DeleteThenRestoreBringsBackTheFileAndItsSpecialHeader) {
    const std::string reports = DemoModuleDir() + "Reports/";
    dir_.WriteFile("Modules/07A1_1234/Reports/THead/00000001TabHead.ini", "[Head]\nRows=1\n");
    const std::string before = Content(reports + "00000001.ini");
    std::string message;
    // Deleting moves the report file and its THead special header into lastDir_, under the module
    // name and with the same relative paths. The restore menu lists the file by its report Name
    // and only for its own module.
    ASSERT_TRUE(DeleteModuleReport(lastDir_, reports + "00000001.ini", message)) << message;
    EXPECT_FALSE(FileExists(reports + "00000001.ini"));
    EXPECT_FALSE(FileExists(reports + "THead/00000001TabHead.ini"));
    EXPECT_EQ(Tree(lastDir_),
              (std::vector<std::string>{"07A1_1234/Reports/00000001.ini",
                                        "07A1_1234/Reports/THead/00000001TabHead.ini"}));

    const std::vector<DeletedReport> menu = ListDeletedReports(lastDir_, "07A1_1234");
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].Caption, "Часовая ведомость");
    EXPECT_EQ(menu[0].BaseName, "00000001");
    EXPECT_TRUE(ListDeletedReports(lastDir_, "07A1_5678").empty());

    // Restoring moves both files back, leaves lastDir_ empty and keeps the file content unchanged.
    // A module name of ".." is refused.
    ASSERT_TRUE(RestoreModuleReport(world_.modulesDir, lastDir_, "07A1_1234", "00000001", message))
        << message;
    EXPECT_TRUE(FileExists(reports + "THead/00000001TabHead.ini"));
    EXPECT_TRUE(Tree(lastDir_).empty());
    EXPECT_EQ(Content(reports + "00000001.ini"), before);
    EXPECT_FALSE(RestoreModuleReport(world_.modulesDir, lastDir_, "..", "00000001", message));
}

TEST_F(ReportAssignTest, RestoreMenuCaptionWithoutAName) {
    // A deleted report without a Name is captioned "Отчет №" followed by its base name.
    dir_.WriteFile("Last/07A1_1234/Reports/00000007.ini", "[Report]\nTypeH=1\n");
    const std::vector<DeletedReport> menu = ListDeletedReports(lastDir_, "07A1_1234");
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].Caption, "Отчет №00000007");
}

}  // namespace
