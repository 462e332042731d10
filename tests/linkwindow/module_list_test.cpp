// The module list: its nodes, the reopen request, the module types and the marked report forms.
#include <gtest/gtest.h>

#include "linkwindow/link_window_fixture.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"
#include "screens/link/link_window_model.h"
#include "screens/link/module_listing.h"
#include "screens/link/module_tree.h"
#include "screens/link/module_types.h"
#include "shell/program_state.h"

namespace {

using ModuleListTest = LinkWindowTest;

ModulePlace Place() {
    return {Shell().ModulesDir, Shell().DbPath, Shell().AlgorithmList.get()};
}

// The fixture supplies two demo modules with task queues. Each module node carries exactly three
// children, addressed by the mcType, mcFactory and mcReports constants rather than by counting.
TEST_F(ModuleListTest, NodesCarryTheFourLevelsOfEveryModuleWithATaskQueue) {
    dir_.MakeDir("Modules/07A1_9999/Reports");  // no task queue: no module
    ModuleList list;
    std::string reopen;
    // With an empty select path and an empty reopen request, FillModuleList returns index 0, the
    // first module.
    ASSERT_EQ(FillModuleList(list, Place(), "", reopen), 0);
    ASSERT_EQ(list.Nodes.size(), 2u);
    ASSERT_EQ(list.ModuleTasks.size(), 2u);

    const ModuleNode& module = list.Nodes[0];
    EXPECT_EQ(module.Data.Path, DemoModuleDir());
    EXPECT_EQ(module.Data.Extra, "07A1_1234");
    EXPECT_EQ(module.Data.Number, 0);
    EXPECT_FALSE(module.Data.Caption.empty());
    ASSERT_EQ(module.Children.size(), 3u);
    EXPECT_EQ(module.Children[mcType].Data.Path, world_.reports.QueuePath);
    EXPECT_EQ(module.Children[mcType].Data.Caption, "Тип модуля : Zemra-107 теплосчётчик");
    // The type child's Number holds the four hex digits that begin the directory name "07A1_1234",
    // so it is 0x07A1.
    EXPECT_EQ(module.Children[mcType].Data.Number, 0x07A1);
    // The demo queue's header keeps no network number; the link file's Common section does.
    EXPECT_EQ(module.Children[mcFactory].Data.Path, "0");
    EXPECT_EQ(module.Children[mcFactory].Data.Caption, "Заводской номер : 1234");
    // The factory digits "1234" shown in the caption come back as the number read in hexadecimal,
    // 0x1234. The second module's "5678" follows the same rule.
    EXPECT_EQ(module.Children[mcFactory].Data.Number, 0x1234);
    EXPECT_EQ(module.Children[mcReports].Data.Path, DemoModuleDir() + "Reports");
    EXPECT_EQ(module.Children[mcReports].Data.Caption, "Настроенные отчеты ");
    // The reports child has one child per report file that the fixture put into the module's
    // Reports directory.
    EXPECT_EQ(module.Children[mcReports].Children.size(), world_.reports.ModuleReports.size());
    EXPECT_EQ(list.Nodes[1].Data.Extra, "07A1_5678");
    EXPECT_EQ(list.Nodes[1].Children[mcFactory].Data.Caption, "Заводской номер : 5678");
}

// Only files with an .ini extension, in any letter case, become nodes, so "2.INI" counts and
// "3.txt" does not. A Name made only of blanks falls back to the file's base name, so "2.INI" is
// captioned "2" while its Path keeps the original extension.
TEST_F(ModuleListTest, ReportNodesTakeTheReportNameOrTheFileName) {
    const std::string reports = dir_.MakeDir("R");
    dir_.WriteFile("R/1.ini", "[Report]\nName=Часовой\n");
    dir_.WriteFile("R/2.INI", "[Report]\nName=  \n");
    dir_.WriteFile("R/3.txt", "[Report]\nName=x\n");
    const std::vector<ModuleNode> nodes = ReportFileNodes(reports);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].Data.Caption, "Часовой");
    EXPECT_EQ(nodes[1].Data.Caption, "2");
    EXPECT_EQ(nodes[1].Data.Path, reports + "/2.INI");
}

// All cases reuse one list object. A select path that names a listed module's task file decides
// the index. Otherwise a reopen request that names a listed module decides it. Otherwise the
// result is 0. In the fourth case "x.tsk" lies in the second module's directory but is not its
// task file, so the reopen request for the first module wins and gives 0.
TEST_F(ModuleListTest, SelectionFollowsThePathThenTheReopenRequest) {
    ModuleList list;
    // second is the controller-linked module's directory with a trailing delimiter, which is the
    // form a reopen request uses.
    const std::string second = IncludeTrailingPathDelimiter(world_.reports.Controller.ModuleDir);
    struct Case {
        std::string select;
        std::string reopen;
        int expected;
    };
    const Case cases[] = {
        {"", "", 0},
        {second + "07A1_5678.tsk", "", 1},
        {"", second, 1},
        {second + "x.tsk", DemoModuleDir(), 0},
        {"", dir_ / "Modules/07A1_0000/", 0},  // a module that is not in the list
    };
    for (const Case& c : cases) {
        std::string reopen = c.reopen;
        EXPECT_EQ(FillModuleList(list, Place(), c.select, reopen), c.expected)
            << c.select << c.reopen;
        // Every call empties the reopen request, whether or not it named a module in the list.
        EXPECT_EQ(reopen, "");
    }
    // Nodes keep the module path with its trailing delimiter. The same path with the delimiter
    // stripped matches no node, so CheckThisModul returns -1.
    EXPECT_EQ(CheckThisModul(list.Nodes, second.substr(0, second.size() - 1)), -1);
}

// Every listed type must begin with one of the three prefixes the test accepts. ModuleTypeText
// finds the entry for a type number and returns it as "hex / description", or "" for a number with
// no entry, such as 0x0001.
TEST_F(ModuleListTest, ModuleTypesListTheDescriptionsThatCanMakeReports) {
    const std::vector<std::string> types =
        ListModuleTypes(Shell().DbPath, Shell().AlgorithmList.get());
    ASSERT_FALSE(types.empty());
    for (const std::string& t : types)
        EXPECT_TRUE(t.starts_with("07") || t.starts_with("0B") || t.starts_with("09")) << t;
    EXPECT_EQ(ModuleTypeText(types, 0x07A1), "07A1 / Zemra-107 теплосчётчик");
    EXPECT_EQ(ModuleTypeText(types, 0x0001), "");
}

// After Activate, every form is marked present for module 0, because the demo module's report
// files enable an archive kind. Once one report file has TypeH, TypeD and TypeM all set to false,
// only the form with that file name loses its mark.
TEST_F(ModuleListTest, FormsAreMarkedOnlyWhenTheModuleReportFileEnablesAnArchiveKind) {
    LinkWindowModel model;
    model.Activate({});
    ASSERT_GE(model.Forms.Nodes.size(), 2u);
    ASSERT_EQ(model.ShownModule, 0);
    for (const ReportTreeNode& form : model.Forms.Nodes)
        EXPECT_TRUE(form.Data.Present) << form.Data.Path;

    const std::string report = world_.reports.ModuleReports[0];
    IniFile ini(report);
    for (const char* key : {kKeyTypeH, kKeyTypeD, kKeyTypeM})
        ini.WriteBool(kSecReport, key, false);
    ASSERT_TRUE(ini.Save());
    // Moving the selection to module 1 and back to module 0 has the model read the module's report
    // files again, including the one just saved.
    model.SelectModuleNode({0}, true);
    model.SelectModuleNode({1}, false);
    model.SelectModuleNode({0}, false);
    for (const ReportTreeNode& form : model.Forms.Nodes)
        EXPECT_EQ(form.Data.Present, ExtractFileName(form.Data.Path) != ExtractFileName(report))
            << form.Data.Path;
}

TEST_F(ModuleListTest, ShowingAModuleFillsTheHeaderAndItsLinkPage) {
    LinkWindowModel model;
    Shell().ReopenModulePath = IncludeTrailingPathDelimiter(world_.reports.Controller.ModuleDir);
    model.Activate({"COM3 - ttyS2"});
    EXPECT_EQ(Shell().ReopenModulePath, "");
    ASSERT_EQ(model.ShownModule, 1);
    EXPECT_EQ(model.FactoryNumber, "5678");
    EXPECT_EQ(model.TypeText, "07A1 / Zemra-107 теплосчётчик");
    EXPECT_EQ(model.ModeSet, ReadModeSet::Existing);
    EXPECT_EQ(model.Modes.Items.size(), 2u);
    EXPECT_EQ(model.Mode, rmController);
    EXPECT_EQ(model.Page.NetworkNumber, "05");
    EXPECT_TRUE(model.Page.IpPage);
    EXPECT_EQ(model.Page.Octets, (std::array<std::string, 4>{"127", "0", "0", "1"}));
    EXPECT_EQ(model.Page.Port, std::to_string(kDemoSimPort));
    EXPECT_EQ(model.Page.Status, "");

    // The path {0, mcReports, 0} names the first report under module 0's reports child. Selecting
    // it switches the first page to Reports and the read mode to the recorder, whose flash
    // directory comes from the fixture. Selecting the type child brings back the General page.
    model.SelectModuleNode({0, mcReports, 0}, false);
    EXPECT_EQ(model.Page1, WindowPage::Reports);
    EXPECT_EQ(model.Mode, rmRecorder);
    EXPECT_EQ(model.FlashDir, world_.flashDir);
    EXPECT_FALSE(model.ModuleButtonsShown);
    model.SelectModuleNode({0, mcType}, false);
    EXPECT_EQ(model.Page1, WindowPage::General);
}

TEST_F(ModuleListTest, RowsDescribeEachModuleAsTheWindowShowsIt) {
    // This link file has VS=0 and Setn=7 but no Link section. The row therefore shows network "07"
    // padded to two digits and the "no link set" source text, while module 0 keeps network "01"
    // and its recorder source.
    dir_.WriteFile("Modules/07A1_5678/07A1_5678.ini", "[Common]\nVS=0\nSetn=7\n");
    const std::vector<ModuleListingRow> rows =
        ListModuleRows(Place(), ListModuleTypes(Shell().DbPath, Shell().AlgorithmList.get()));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Dir, "07A1_1234");
    EXPECT_EQ(rows[0].TypeText, "07A1 / Zemra-107 теплосчётчик");
    EXPECT_EQ(rows[0].Factory, "1234");
    EXPECT_EQ(rows[0].Network, "01");
    EXPECT_EQ(rows[0].Source, "регистратор: " + world_.flashDir);
    EXPECT_EQ(rows[0].Reports.size(), world_.reports.ModuleReports.size());
    EXPECT_EQ(rows[1].Factory, "5678");
    EXPECT_EQ(rows[1].Network, "07");
    EXPECT_EQ(rows[1].Source, "связь не задана");

    // Once a TCP Link section is added, the source text names the controller with its address and
    // port. With an empty type list, TypeText falls back to the bare hex type "07A1".
    dir_.WriteFile("Modules/07A1_5678/07A1_5678.ini",
                   "[Common]\nVS=0\n[Link]\nType=ltTCP\nIP=10.0.0.2\nPort=4001\n");
    EXPECT_EQ(ListModuleRows(Place(), {})[1].Source,
              "Контроллер Ethernet Lorn4, TCP 10.0.0.2:4001");
    EXPECT_EQ(ListModuleRows(Place(), {})[1].TypeText, "07A1");
}

// FirstLinkedModuleDir returns, with a trailing delimiter, the directory of the module whose link
// file sets a link. When that file loses its Link section, no module qualifies and the result is
// "".
TEST_F(ModuleListTest, FirstModuleReadOverALink) {
    EXPECT_EQ(FirstLinkedModuleDir(world_.modulesDir),
              IncludeTrailingPathDelimiter(world_.reports.Controller.ModuleDir));
    dir_.WriteFile("Modules/07A1_5678/07A1_5678.ini", "[Common]\nVS=0\n");
    EXPECT_EQ(FirstLinkedModuleDir(world_.modulesDir), "");
}

}  // namespace
