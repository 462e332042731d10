// The quick-save run on the demo world: the flash module from its directory, the controller
// module against velorm-sim over UDP, link reuse, statuses and the PDF files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "batch/quick_save/quick_save_run.h"
#include "batch/quick_save/unattended_save.h"
#include "demo/demo_world.h"
#include "output/table/result_codes.h"
#include "platform/files.h"
#include "platform/format_settings.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "reports/report_keys.h"
#include "sim_server.h"
#include "support/command_output.h"
#include "support/demo_daily_hours.h"
#include "support/temp_dir.h"

namespace {

// The link module's period runs from midnight to noon on 14 March; its hourly PDF name ends at
// 11_00, the start of the last hour.
const TDateTime kFrom = EncodeDateTime(2024, 3, 14, 0, 0, 0);
const TDateTime kTo = EncodeDateTime(2024, 3, 14, 12, 0, 0);
// The flash module's records lie on an earlier day, so its tests use 10 March from midnight to
// 06:00, whose last hour starts at 05_00.
const TDateTime kFlashFrom = EncodeDateTime(2024, 3, 10, 0, 0, 0);
const TDateTime kFlashTo = EncodeDateTime(2024, 3, 10, 6, 0, 0);

// The flash module is read from its directory, the link module through the simulated controller.
constexpr const char* kFlashModule = "07A1_1234";
constexpr const char* kLinkModule = "07A1_5678";
// File names of the hourly and daily report forms, both in each module's Reports directory and in
// the report-forms directory.
constexpr const char* kHourly = "00000001.ini";
constexpr const char* kDaily = "00000002.ini";
// The names the demo's task queues give the two controllers.
const std::string kFlashName = "ТК-12 ул. Садовая, 12";
const std::string kLinkName = "ЦТП-4 ул. Лесная, 5";

// Each test works on its own demo world: it builds the tree with FillTree, ticks reports, runs the
// save and checks statuses, status lines and the PDFs in the out folder.
class QuickSave : public ::testing::Test {
  protected:
    // Resets the shared format settings so dates and numbers come out the same in every test,
    // writes the demo world into the temp directory and loads the simulator config from it; tests
    // that loop call TearDown and SetUp again for each case to reset world, config and request.
    void SetUp() override {
        CurrentFormatSettings() = FormatSettings{};
        std::string error;
        ASSERT_TRUE(WriteDemoWorld(dir.Path(), "", world, error, 0)) << error;
        config = sim::LoadSimConfig(world.simConfig);
        request.Kind = 0;
        request.Start = kFrom;
        request.End = kTo;
        request.Folder = dir / "out";
        // Every status line of a run is collected here; Run clears the list first.
        events.Status = [this](const std::string& s) { statuses.push_back(s); };
    }
    // Stopping the server here also serves the loops that call TearDown by hand before the next
    // SetUp.
    void TearDown() override {
        if (server)
            server->Stop();
    }
    // Starts the simulator on a free UDP port and points the given modules' links at it.
    void StartSim(const std::vector<std::string>& modules = {kLinkModule}) {
        // The server takes config as it stands, so any change to config must come before this
        // call.
        server = std::make_unique<sim::SimServer>(config, sim::Carrier::Udp);
        ASSERT_TRUE(server->Start()) << server->Error();
        for (const std::string& m : modules)
            SetKey(m, "Link", "Port", std::to_string(server->Port()));
    }
    std::string ModuleDir(const std::string& module) const {
        return JoinPath(world.modulesDir, module);
    }
    void SetKey(const std::string& module, const std::string& section, const std::string& key,
                const std::string& value) {
        // A module's link and common settings live in <module>.ini inside its own directory.
        IniFile link(JoinPath(ModuleDir(module), module + ".ini"));
        link.WriteString(section, key, value);
        ASSERT_TRUE(link.Save());
    }
    void SetReportKey(const std::string& module, const std::string& report, const std::string& key,
                      const std::string& value) {
        // Report settings go to the module's own copy of the form, under its Reports directory.
        IniFile file(JoinPath(JoinPath(ModuleDir(module), "Reports"), report));
        file.WriteString(kSecReport, key, value);
        ASSERT_TRUE(file.Save());
    }
    // A second controller module behind the same link and adapter: a copy of the demo
    // controller module with network number 06, and a simulated module answering there.
    void AddSecondControllerModule() {
        const std::string copy = JoinPath(world.modulesDir, "07A1_9ABC");
        // Copies with the shell's cp, so the test needs a POSIX shell.
        ASSERT_EQ(std::system(("cp -r '" + ModuleDir(kLinkModule) + "' '" + copy + "'").c_str()),
                  0);
        // SetKey looks for <module>.ini, so the copied settings file is renamed after the new
        // directory.
        ASSERT_EQ(std::rename(JoinPath(copy, std::string(kLinkModule) + ".ini").c_str(),
                              JoinPath(copy, "07A1_9ABC.ini").c_str()),
                  0);
        SetKey("07A1_9ABC", kSecCommon, kKeySetn, "06");
        // The second simulated module copies the first one's queue and archives and differs only
        // in its network number; it must be added before StartSim.
        sim::SimModule second = config.modules[0];
        second.net = 6;
        config.modules.push_back(second);
    }
    // Ticks the report nodes whose module path is the given module's form; it must follow
    // FillTree, which replaces the whole tree.
    void Tick(const std::string& module, const std::string& report) {
        for (QuickSaveNode* node : ReportNodes(tree))
            if (node->Data.ModulePath == JoinPath(JoinPath(ModuleDir(module), "Reports"), report))
                node->Data.Checked = true;
    }
    QuickSaveOutcome Run() {
        statuses.clear();
        return RunQuickSave(tree, request, events, prompts);
    }
    // The statuses of the ticked reports, in tree order.
    std::vector<int> Statuses() {
        std::vector<int> codes;
        for (QuickSaveNode* node : ReportNodes(tree))
            if (node->Data.Checked)
                codes.push_back(node->Data.Status);
        return codes;
    }
    std::vector<std::string> Pdfs() const {
        std::vector<std::string> names;
        for (const DirEntry& e : ListDirectory(request.Folder))
            names.push_back(e.name);
        return names;
    }
    std::string PdfText(const std::string& name) const {
        // Needs pdftotext on the path; -layout keeps the column spacing that the text checks rely
        // on.
        return CommandOutput("pdftotext -layout '" + JoinPath(request.Folder, name) + "' -");
    }
    int Count(const std::string& text) const {
        return static_cast<int>(std::count(statuses.begin(), statuses.end(), text));
    }

    TempDir dir;
    DemoWorld world;
    sim::SimConfig config;
    std::unique_ptr<sim::SimServer> server;
    QuickSaveTree tree;
    QuickSaveRequest request;
    QuickSaveEvents events;
    ScriptedPrompts prompts;
    std::vector<std::string> statuses;
};

// Two ticked reports of the link module go through one connection and one module search.
TEST_F(QuickSave, TwoReportsOfOneModuleShareOneConnectionAndOneSearch) {
    ASSERT_EQ(SetUpDailyFormForHours(world), "");
    StartSim();
    tree = FillTree(world.modulesDir, world.reportsDir);
    Tick(kLinkModule, kHourly);
    Tick(kLinkModule, kDaily);
    const QuickSaveOutcome outcome = Run();
    EXPECT_EQ(Statuses(), (std::vector<int>{rrSuccess, rrSuccess}));
    EXPECT_EQ(outcome.Connections, 1);
    EXPECT_EQ(outcome.Searches, 1);
    EXPECT_EQ(outcome.Written, 2);
    // The run opens with an empty status line, connects and searches once, announces each report
    // before saving it and ends with "Готово".
    EXPECT_EQ(statuses,
              (std::vector<std::string>{
                  "",
                  kLinkName + ": Выполняется подключение",
                  kLinkName + ": Выполняется поиск модулей",
                  "Выполняется сохранение отчета Часовая ведомость - " + kLinkName + " (07A1)",
                  "Выполняется сохранение отчета Суточная ведомость - " + kLinkName + " (07A1)",
                  "Готово",
              }));
    const std::string hourly =
        "Часовая ведомость " + kLinkName + " (5678) 14.03.24   00_00 - 14.03.24   11_00.pdf";
    // Names are sorted, so the daily report, starting with "С", precedes the hourly one starting
    // with "Ч"; the daily name carries four-digit years and bare hours, the hourly one two-digit
    // years and hh_mm.
    ASSERT_EQ(Pdfs(), (std::vector<std::string>{"Суточная ведомость " + kLinkName +
                                                    " (5678) 14.03.2024   00 - 14.03.2024   11.pdf",
                                                hourly}));
    const std::string text = PdfText(hourly);
    EXPECT_NE(text.find("Ведомость учета тепловой энергии за час"), std::string::npos) << text;
    EXPECT_NE(text.find("14.03.24 11:00"), std::string::npos) << text;
    EXPECT_NE(text.find("Итого"), std::string::npos) << text;
}

// The copy of the link module with network number 06 sits under the same link and adapter, so both
// share one connection, but each is searched.
TEST_F(QuickSave, TwoModulesBehindOneAdapterShareTheConnectionButAreEachSearched) {
    ASSERT_EQ(SetUpDailyFormForHours(world), "");
    AddSecondControllerModule();
    StartSim({kLinkModule, "07A1_9ABC"});
    tree = FillTree(world.modulesDir, world.reportsDir);
    ASSERT_EQ(tree.size(), 2u);  // the flash disk and the one UDP link
    // The link node has a single child holding both controller modules.
    ASSERT_EQ(tree[1].Children.size(), 1u);
    ASSERT_EQ(tree[1].Children[0].Children.size(), 2u);
    Tick(kLinkModule, kHourly);
    Tick("07A1_9ABC", kDaily);
    const QuickSaveOutcome outcome = Run();
    EXPECT_EQ(Statuses(), (std::vector<int>{rrSuccess, rrSuccess}));
    EXPECT_EQ(outcome.Connections, 1);
    EXPECT_EQ(outcome.Searches, 2);
    EXPECT_EQ(Count(kLinkName + ": Выполняется поиск модулей"), 2);
    EXPECT_EQ(Pdfs().size(), 2u);
}

// Link nodes go by their display name; a module whose line settings differ from those of the
// open link is not read over it.
TEST_F(QuickSave, ModuleWithOtherLineSettingsUnderTheSameLinkNameGetsItsOwnConnection) {
    ASSERT_EQ(SetUpDailyFormForHours(world), "");
    AddSecondControllerModule();
    StartSim({kLinkModule, "07A1_9ABC"});
    // Only the timeout differs, so the modules share a link node but not a connection.
    SetKey("07A1_9ABC", "Link", "Timeout", "2");
    tree = FillTree(world.modulesDir, world.reportsDir);
    ASSERT_EQ(tree[1].Children[0].Children.size(), 2u);
    Tick(kLinkModule, kHourly);
    Tick("07A1_9ABC", kDaily);
    const QuickSaveOutcome outcome = Run();
    EXPECT_EQ(Statuses(), (std::vector<int>{rrSuccess, rrSuccess}));
    EXPECT_EQ(outcome.Connections, 2);
}

// The flash module opens no connection; its records come from its directory.
TEST_F(QuickSave, FlashModuleIsSavedFromItsDirectory) {
    tree = FillTree(world.modulesDir, world.reportsDir);
    Tick(kFlashModule, kHourly);
    request.Start = kFlashFrom;
    request.End = kFlashTo;
    const QuickSaveOutcome outcome = Run();
    EXPECT_EQ(Statuses(), std::vector<int>{rrSuccess});
    EXPECT_EQ(outcome.Connections, 0);
    ASSERT_EQ(Pdfs(), std::vector<std::string>{"Часовая ведомость " + kFlashName +
                                               " (1234) 10.03.24   00_00 - 10.03.24   05_00.pdf"});
    const std::string text = PdfText(Pdfs()[0]);
    EXPECT_NE(text.find("10.03.24 05:00           0,174"), std::string::npos) << text;
}

// Reports that are not saved: their status, whether a link was opened, and no file.
TEST_F(QuickSave, ReportsThatCannotBeSavedGetTheirStatusAndNoFile) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string module;
        int status;
        int connections;
    };
    // Each case changes one thing; connections shows whether the run got as far as opening the
    // link, which the kind, IP and flash cases never do. TDateTime counts days, so kTo - 130 spans
    // 130 × 24 = 3120 hourly rows, past the 3000-row limit.
    const std::vector<Case> cases = {
        {"hourly mode without TypeH=1",
         [this] { SetReportKey(kLinkModule, kHourly, kKeyTypeH, "0"); }, kLinkModule, rrKindNotSet,
         0},
        {"another queue identifier", [this] { config.modules[0].taskId = 0x11223344; }, kLinkModule,
         rrQueueIdMismatch, 1},
        {"no module at the network number",
         [this] { SetKey(kLinkModule, kSecCommon, kKeySetn, "2A"); }, kLinkModule, rrModuleNotFound,
         1},
        {"a link without an IP address", [this] { SetKey(kLinkModule, "Link", "IP", ""); },
         kLinkModule, rrNoLinkSettings, 0},
        {"a missing flash directory",
         [this] { SetKey(kFlashModule, kSecCommon, kKeyWayFlash, dir / "no-such-flash"); },
         kFlashModule, rrNoFlash, 0},
        {"files that do not cover the period",
         [this] {
             // The flash files hold no records for 2030, so the period is not covered.
             request.Start = EncodeDateTime(2030, 1, 1, 0, 0, 0);
             request.End = EncodeDateTime(2030, 1, 1, 6, 0, 0);
         },
         kFlashModule, rrNoArchives, 0},
        // The table build's own refusal is the status, and no file is written.
        {"a period of 3000 rows or more", [this] { request.Start = kTo - 130; }, kLinkModule,
         rrTooManyRows, 1},
        {"no archive records over the link", [this] { config.modules[0].archives.clear(); },
         kLinkModule, rrNoArchives, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restarts from a fresh state: TearDown stops the previous simulator, SetUp
        // rewrites the world and the request.
        TearDown();
        SetUp();
        // The change is made before StartSim so edits to config reach the simulator, and before
        // FillTree so file edits show in the tree.
        c.arrange();
        StartSim();
        tree = FillTree(world.modulesDir, world.reportsDir);
        Tick(c.module, kHourly);
        const QuickSaveOutcome outcome = Run();
        EXPECT_EQ(Statuses(), std::vector<int>{c.status});
        EXPECT_EQ(outcome.Connections, c.connections);
        EXPECT_EQ(outcome.Written, 0);
        EXPECT_TRUE(Pdfs().empty());
        // Even when nothing is saved the run ends with "Готово".
        EXPECT_EQ(statuses.back(), "Готово");
    }
}

// A form with more columns than any blank has is refused before its link is opened, with the
// limit's own message as its status text.
TEST_F(QuickSave, FormOverTheColumnLimitIsRefusedFirstWithItsOwnMessage) {
    IniFile descriptor(JoinPath(world.reportsDir, kHourly));
    // The expected message gives the limit as 500, so 500 + 500 = 1000 columns are declared, each
    // with an Id.
    const int count = static_cast<int>(kMaxReportColumns) + 500;
    descriptor.WriteInteger(kSecReport, kKeyColumns, count);
    for (int i = 0; i < count; ++i)
        descriptor.WriteInteger(ColumnSection(i), kKeyId, 1);
    ASSERT_TRUE(descriptor.Save());
    StartSim();
    tree = FillTree(world.modulesDir, world.reportsDir);
    Tick(kLinkModule, kHourly);
    const QuickSaveOutcome outcome = Run();
    EXPECT_EQ(Statuses(), std::vector<int>{rrNoColumns});
    // No connection shows the form was refused before its link was opened.
    EXPECT_EQ(outcome.Connections, 0);
    EXPECT_TRUE(Pdfs().empty());
    for (QuickSaveNode* node : ReportNodes(tree))
        if (node->Data.Checked)
            EXPECT_EQ(StatusText(node->Data),
                      "Отчетная форма содержит 1000 колонок, допускается не больше 500");
}

// A report of the same module as the one before takes over its module's outcome instead of
// saving whatever the open link gives.
TEST_F(QuickSave, SecondReportOfAModuleTakesOverItsModulesFailure) {
    // Each pair sets up a failure that only shows once the link is open and the module searched;
    // the daily report then takes the same status without a second search.
    const std::vector<std::pair<std::function<void()>, int>> cases = {
        {[this] { config.modules[0].taskId = 0x11223344; }, rrQueueIdMismatch},
        {[this] { SetKey(kLinkModule, kSecCommon, kKeySetn, "2A"); }, rrModuleNotFound},
    };
    for (const auto& [arrange, status] : cases) {
        TearDown();
        SetUp();
        // The change comes before StartSim, which passes config to the simulator.
        arrange();
        ASSERT_EQ(SetUpDailyFormForHours(world), "");
        StartSim();
        tree = FillTree(world.modulesDir, world.reportsDir);
        Tick(kLinkModule, kHourly);
        Tick(kLinkModule, kDaily);
        const QuickSaveOutcome outcome = Run();
        EXPECT_EQ(Statuses(), (std::vector<int>{status, status}));
        EXPECT_EQ(outcome.Searches, 1);
        EXPECT_TRUE(Pdfs().empty());
    }
}

// A first report that is skipped before the link (its kind is not set up) does not leave the
// next report of the module without a connection.
TEST_F(QuickSave, SkippedReportDoesNotCountAsTheModulesConnection) {
    // With TypeH set to 0 the hourly report is refused before any link, and the daily report must
    // still open its own connection.
    SetReportKey(kLinkModule, kHourly, kKeyTypeH, "0");
    ASSERT_EQ(SetUpDailyFormForHours(world), "");
    StartSim();
    tree = FillTree(world.modulesDir, world.reportsDir);
    Tick(kLinkModule, kHourly);
    Tick(kLinkModule, kDaily);
    const QuickSaveOutcome outcome = Run();
    EXPECT_EQ(Statuses(), (std::vector<int>{rrKindNotSet, rrSuccess}));
    EXPECT_EQ(outcome.Connections, 1);
}

TEST_F(QuickSave, ExistingFileIsNotOverwritten) {
    StartSim();
    tree = FillTree(world.modulesDir, world.reportsDir);
    Tick(kLinkModule, kHourly);
    ASSERT_EQ(Run().Written, 1);
    const std::string name = Pdfs().at(0);
    // The first run's PDF is replaced with "kept", so the second run's effect on it can be seen.
    ASSERT_TRUE(WriteFileAtomic(JoinPath(request.Folder, name), "kept"));
    const QuickSaveOutcome outcome = Run();
    EXPECT_EQ(Statuses(), std::vector<int>{rrFileExists});
    EXPECT_EQ(StatusText(ReportNodes(tree)[2]->Data), "Файл уже существует");
    EXPECT_EQ(outcome.Written, 0);
    const auto bytes = ReadWholeFile(JoinPath(request.Folder, name));
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "kept");
}

TEST_F(QuickSave, StopIsTakenBetweenReports) {
    ASSERT_EQ(SetUpDailyFormForHours(world), "");
    StartSim();
    tree = FillTree(world.modulesDir, world.reportsDir);
    Tick(kLinkModule, kHourly);
    Tick(kLinkModule, kDaily);
    // ReportDone fires after each report, so stopping there ends the run after the hourly report;
    // the daily one keeps status 0 and the run ends with "Прервано".
    events.ReportDone = [](const ReportPlace&, int) { StopQuickSave(); };
    const QuickSaveOutcome outcome = Run();
    EXPECT_TRUE(outcome.Stopped);
    EXPECT_EQ(Statuses(), (std::vector<int>{rrSuccess, 0}));
    EXPECT_EQ(statuses.back(), "Прервано");
    EXPECT_EQ(Pdfs().size(), 1u);
}

// Refusals are checked in this order: nothing ticked, a folder that is only a space, and an end
// equal to the start; none of them opens a connection.
TEST_F(QuickSave, RefusalsRunNothing) {
    StartSim();
    tree = FillTree(world.modulesDir, world.reportsDir);
    EXPECT_EQ(Run().Refusal, qrNoReport);
    EXPECT_EQ(statuses.back(), "Выберите отчет");
    Tick(kLinkModule, kHourly);
    request.Folder = " ";
    EXPECT_EQ(Run().Refusal, qrNoFolder);
    EXPECT_EQ(statuses.back(), "Введите адрес папки для сохранения.");
    request.Folder = dir / "out";
    request.End = request.Start;
    const QuickSaveOutcome outcome = Run();
    EXPECT_EQ(outcome.Refusal, qrBadPeriod);
    EXPECT_EQ(outcome.Connections, 0);
    EXPECT_EQ(statuses.back(), "Дата начала периода больше или равна дате окончания");
}

TEST_F(QuickSave, NamesFromFilesStayInsideTheFolder) {
    // The report name holds a slash, backslashes, dots and a colon.
    SetReportKey(kFlashModule, kHourly, kKeyName, "Цех 1/2 ..\\..\\x:y");
    tree = FillTree(world.modulesDir, world.reportsDir);
    Tick(kFlashModule, kHourly);
    request.Start = kFlashFrom;
    request.End = kFlashTo;
    const auto names = [this] {
        std::vector<std::string> found;
        for (const DirEntry& e : ListDirectory(dir.Path()))
            found.push_back(e.name);
        return found;
    };
    // After the run the temp directory must hold what it held before plus the out folder, and
    // nothing else.
    std::vector<std::string> before = names();
    before.push_back("out");
    std::sort(before.begin(), before.end());
    Run();
    EXPECT_EQ(Statuses(), std::vector<int>{rrSuccess});
    EXPECT_EQ(names(), before);
    // The slash, backslashes and colon become underscores and each ".." becomes "_.", so the file
    // stays inside out.
    EXPECT_EQ(Pdfs(), std::vector<std::string>{"Цех 1_2 _.__._x_y " + kFlashName +
                                               " (1234) 10.03.24   00_00 - 10.03.24   05_00.pdf"});
}

}  // namespace

namespace {

// The run as the command line drives it: lines per report, trace lines and outcomes. A second
// run over the same period keeps the files it finds; --overwrite replaces them.
TEST_F(QuickSave, UnattendedRunTellsEveryReportAndExitsByTheOutcome) {
    StartSim();
    UnattendedSave save;
    save.ModulesDir = world.modulesDir;
    save.ReportsDir = world.reportsDir;
    // The flash module's day; the simulator serves the link module for it too.
    save.Start = EncodeDateTime(2024, 3, 10, 0, 0, 0);
    save.End = EncodeDateTime(2024, 3, 10, 6, 0, 0);
    save.Folder = request.Folder;
    std::vector<std::string> lines, errors;
    int traced = 0;
    save.Line = [&](const std::string& line) { lines.push_back(line); };
    save.Error = [&](const std::string& line) { errors.push_back(line); };
    // Counts the trace lines that contain ">> ".
    save.Trace = [&](const std::string& line) { traced += line.find(">> ") != std::string::npos; };
    // Report 00000001 is chosen in every module, so the flash and link modules each save one PDF.
    save.Selection.Reports = {"00000001"};
    UnattendedResult result = RunUnattendedSave(save);
    EXPECT_EQ(result.Outcome, uoAllSaved);
    EXPECT_EQ(result.Saved, 2);
    ASSERT_EQ(lines.size(), 2u);
    const std::string flashPdf =
        JoinPath(request.Folder, "Часовая ведомость " + kFlashName +
                                     " (1234) 10.03.24   00_00 - 10.03.24   05_00.pdf");
    // Each line is tab-separated: outcome word, module directory name, report name, a numeric
    // code, the status text and the PDF path.
    EXPECT_EQ(lines[0], "saved\t07A1_1234\tЧасовая ведомость\t16\tУспешно\t" + flashPdf);
    // The link PDF's name depends on the link controller's name, so only the start of the line is
    // checked.
    EXPECT_EQ(lines[1].rfind("saved\t07A1_5678\tЧасовая ведомость\t16\tУспешно\t", 0), 0u)
        << lines[1];
    EXPECT_GT(traced, 0);
    EXPECT_TRUE(errors.empty());

    lines.clear();
    result = RunUnattendedSave(save);  // both files are there already
    EXPECT_EQ(result.Outcome, uoAllSaved);
    // Files already there are kept and counted as Kept, and the outcome still counts as all saved.
    EXPECT_EQ(result.Kept, 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("kept\t07A1_1234\tЧасовая ведомость\t14\tФайл уже существует\t", 0),
              0u)
        << lines[0];

    // Short non-PDF content in the flash file makes the overwrite visible.
    std::ofstream(flashPdf, std::ios::trunc) << "old";
    save.Overwrite = true;
    lines.clear();
    result = RunUnattendedSave(save);
    EXPECT_EQ(result.Saved, 2);
    const auto replaced = ReadWholeFile(flashPdf);
    ASSERT_TRUE(replaced && replaced->size() > 4);
    // The replaced file must start with the PDF signature.
    EXPECT_EQ(std::string(replaced->begin(), replaced->begin() + 4), "%PDF");

    // The first list names modules, one of which does not exist; the run then refuses outright,
    // printing no report line and one error.
    save.Selection = {{"07A1_5678", "0B12_0001"}, {}};
    lines.clear();
    EXPECT_EQ(RunUnattendedSave(save).Outcome, uoUnknownName);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(errors, std::vector<std::string>{"no module or report 0B12_0001"});
}

}  // namespace
