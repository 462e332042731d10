// The demo world opens as a working configuration: the settings check accepts it.
#include "demo/demo_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "comm/link/configuration.h"
#include "model/algorithms/spis_alg.h"
#include "model/configdb/config_db.h"
#include "model/flash/read_archive.h"
#include "model/queue/task_cl.h"
#include "model/queue/tsk_file.h"
#include "platform/codepage.h"
#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/hex_values.h"
#include "reports/library_index.h"
#include "reports/module_link.h"
#include "reports/report_columns.h"
#include "reports/report_search.h"
#include "reports/report_settings.h"
#include "reports/report_tree.h"
#include "screens/editor/report_editor.h"
#include "shell/program_state.h"
#include "shell/settings_check.h"
#include "shell/shell_fixture.h"
#include "support/temp_dir.h"

namespace {

using DemoWorldTest = ShellTest;

TEST_F(DemoWorldTest, SettingsCheckAcceptsTheWrittenWorld) {
    DemoWorld world;
    std::string error;
    // Writing with the shell's settings file name lets CheckSettings("", "") pick up the new
    // world. It then opens the configuration database, and the shell paths match the ones
    // WriteDemoWorld reported.
    ASSERT_TRUE(WriteDemoWorld(work_ / "world", Shell().SettingsFileName, world, error)) << error;

    EXPECT_TRUE(CheckSettings("", ""));
    EXPECT_TRUE(ConfigDb().DbOpened());
    EXPECT_EQ(ConfigDb().DbKind(), 0);
    EXPECT_EQ(Shell().DbPath, world.dbZip);
    EXPECT_EQ(Shell().ReportsDir, world.reportsDir);
    EXPECT_EQ(Shell().ModulesDir, world.modulesDir);
    EXPECT_GT(ConfigDb().DbFileCount(), 0u);
    EXPECT_FALSE(ConfigDb().GetVersion().empty());
}

TEST_F(DemoWorldTest, ReportFormsAndAModuleReadFromTheFlashDirectory) {
    DemoWorld world;
    std::string error;
    // An empty settings file name writes the world without touching the shell's settings.
    ASSERT_TRUE(WriteDemoWorld(work_ / "world", "", world, error)) << error;
    EXPECT_FALSE(ConfigDbExists() && ConfigDb().DbOpened());  // the database object is given back

    ReportTree tree;
    EXPECT_EQ(ListReportDescriptors(world.reportsDir, "", tree, kListWithColumns), 3);
    ASSERT_EQ(tree.Nodes.size(), 2u);
    EXPECT_EQ(tree.Nodes[0].Data.Caption, "Часовая ведомость");
    EXPECT_EQ(tree.Nodes[1].Data.Caption, "Суточная ведомость");
    // Every part of each form must be present. The columns part must hold between 3 and 6 columns.
    for (const ReportTreeNode& form : tree.Nodes) {
        for (const ReportTreeNode& part : form.Children)
            EXPECT_TRUE(part.Data.Present) << part.Data.Caption;
        const size_t columns = form.Children[rpColumns].Children.size();
        EXPECT_GE(columns, 3u);
        EXPECT_LE(columns, 6u);
    }

    const DemoReportsWritten& m = world.reports;
    // The module directory is named from the module type and factory number, 07A1 and 1234.
    EXPECT_EQ(m.ModuleDir, world.modulesDir + "/07A1_1234");
    std::vector<std::string> link = {m.LinkPath};
    EXPECT_TRUE(IsModuleLinkFile(link, false));
    // The module link file points WayFlash at the written flash directory. This is how the
    // module's archives come from the demo flash files.
    const IniFile common(m.LinkPath);
    EXPECT_EQ(common.ReadInteger("Common", "VS", -1), 1);
    EXPECT_EQ(common.ReadString("Common", "Zn", ""), "1234");
    EXPECT_EQ(common.ReadString("Common", "WayFlash", ""), world.flashDir);
    // The same link file, loaded as a TConfiguration, describes an RS-232 link with NNum 1.
    TConfiguration configuration;
    configuration.LoadFromFile(m.LinkPath);
    ASSERT_NE(configuration.Link(), nullptr);
    EXPECT_EQ(configuration.Link()->Type, lt232);
    EXPECT_EQ(configuration.Link()->NNum, 1);

    TSpisAlg library;
    // The queue for module 0x07A1 is loaded from the written queue file. Each of the four blocks
    // 0x0101 to 0x0104 must have a task in it.
    const Task_CL queue(0x07A1, world.dbDirectory, "", "", m.QueuePath, &library, false);
    for (uint16_t block : {0x0101, 0x0102, 0x0103, 0x0104})
        EXPECT_GE(queue.FindInQueue(block, 0).Task, 0) << block;
    DestroyConfigDb();

    // Each form is set up for the archive kind its name promises (the hourly form for hourly
    // records, the daily one for daily records), every column of it usable there, and for no
    // other kind.
    ASSERT_EQ(m.ModuleReports.size(), m.Descriptors.size());
    // The keys are indexed by archive kind: 0 is hourly, 1 is daily and 2 is monthly.
    const char* const kKindKeys[] = {"TypeH", "TypeD", "TypeM"};
    for (size_t f = 0; f < m.Descriptors.size(); ++f) {
        const IniFile descriptor(m.Descriptors[f]);
        const IniFile module(m.ModuleReports[f]);
        // The form's kind is taken from its descriptor caption. The hourly caption gives 0, and
        // any other caption gives 1.
        const int formKind =
            descriptor.ReadString("Report", "Name", "") == "Часовая ведомость" ? 0 : 1;
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_EQ(module.ReadBool("Report", kKindKeys[kind], false), kind == formKind)
                << f << " " << kind;
        ReportRecords r;
        // ArchiveKind is set before LoadReportSettings runs, so the settings are read for the kind
        // the form promises.
        r.RepI.ArchiveKind = formKind;
        LoadReportSettings(descriptor, module, r);
        EXPECT_EQ(r.RepO.Header.size(), 3u);
        EXPECT_EQ(r.RepO.Footer.size(), 2u);
        // Each of ColumnCount columns must load and must have a positive archive depth.
        for (int c = 0; c < r.RepO.ColumnCount; ++c) {
            EXPECT_TRUE(LoadColumn(descriptor, module, c, r)) << f << " " << c;
            EXPECT_GT(r.ColO.ArchiveDepth, 0);
        }
    }
}

TEST_F(DemoWorldTest, UnwritablePlaceIsReported) {
    // A plain file stands where the world's parent directory would go, so creating blocker/world
    // fails. The failure is reported through the error text.
    const std::string blocker = work_.WriteFile("file", "x");
    DemoWorld world;
    std::string error;
    EXPECT_FALSE(WriteDemoWorld(blocker + "/world", "", world, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

TEST_F(DemoWorldTest, ReportLibraryOffersTwoFormsInTwoGroups) {
    DemoWorld world;
    std::string error;
    ASSERT_TRUE(WriteDemoWorld(work_ / "world", "", world, error)) << error;
    // The library has two groups, each holding exactly one entry, in the order checked here.
    const std::vector<LibraryNode> tree = LoadLibraryTree(world.libraryDir);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].Data.Name, "Горячее водоснабжение");
    EXPECT_EQ(tree[1].Data.Name, "Теплоснабжение");
    ASSERT_EQ(tree[0].Children.size(), 1u);
    ASSERT_EQ(tree[1].Children.size(), 1u);
    EXPECT_EQ(tree[0].Children[0].Data.Name, "ЦТП-2");
    EXPECT_EQ(tree[1].Children[0].Data.Name, "Котельная №1");

    // Both entries are installed as forms 99999998 and 99999999 with their modules.
    TempDir target;
    // The editor gets its own empty Reports, Modules and Last directories, and reads from the demo
    // library.
    ReportEditor editor({target.MakeDir("Reports"), target.MakeDir("Modules"),
                         target.MakeDir("Last"), world.libraryDir});
    editor.Activate();
    // Both library entries are clicked, by group and entry index, before Create installs them
    // together.
    editor.ChooseOwnReport(false);
    editor.ClickLibraryNode({0, 0});
    editor.ClickLibraryNode({1, 0});
    editor.Create();
    ASSERT_EQ(editor.List().Nodes.size(), 2u);
    EXPECT_EQ(editor.List().Nodes[0].Data.Caption, "ЦТП: суточный отчет");
    EXPECT_EQ(editor.List().Nodes[1].Data.Caption, "Котельная: часовой отчет");
    // The installed module settings for form 99999999 go under the module directory 07A1_1234_0.
    // They carry the Котельная form's name.
    const std::string module = target / "Modules/07A1_1234_0/Reports/99999999.ini";
    EXPECT_EQ(IniFile(module).ReadString("Report", "Name", ""), "Котельная: часовой отчет");
    // The first section of replib.ini names both library entries.
    EXPECT_EQ(FindLibraryEntries(IniFile(world.libraryDir + "/replib.ini").ReadSections().at(0),
                                 world.libraryDir)
                  .size(),
              2u);
}

}  // namespace

namespace {

// Reads at most 1 << 20 bytes (1 MiB). An unreadable file, or one shorter than a header, gives
// nullopt instead of a decoded header.
std::optional<TskHeader> QueueHeader(const std::string& path) {
    const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path, 1 << 20);
    if (!bytes || bytes->size() < TskHeaderSize)
        return std::nullopt;
    return DecodeTskHeader(bytes->data());
}

// Written with a running clock at now, the demo reads for any recent period: the newest
// hourly record lies within the last day, and the simulated controller's clock runs from now.
// Its two controllers carry different names, and both queues a real identifier, the one the
// simulator reports.
TEST_F(DemoWorldTest, LiveWorldEndsNowWithTwoNamedControllers) {
    DemoWorld world;
    std::string error;
    // Now is taken once, before writing, so the bounds below compare against the same instant the
    // world was written for.
    const TDateTime now = Now();
    ASSERT_TRUE(WriteDemoWorld(work_ / "world", "", world, error, kDemoSimPort, {now, true}))
        << error;

    const ArchiveReading hours =
        ReadArchiveFile(JoinPath(world.flashDir, "ARC_0001C.HNS"), 0x0101, 0, now - 2, 0);
    ASSERT_GT(hours.Count(), 0u);
    const TDateTime newest = *std::max_element(hours.Times.begin(), hours.Times.end());
    EXPECT_GT(newest, now - 1);
    EXPECT_LE(newest, now);

    const std::optional<TskHeader> flash = QueueHeader(world.reports.QueuePath);
    // The controller's queue file is named after its own module directory, plus .tsk.
    const std::optional<TskHeader> controller =
        QueueHeader(JoinPath(world.reports.Controller.ModuleDir,
                             ExtractFileName(world.reports.Controller.ModuleDir) + ".tsk"));
    ASSERT_TRUE(flash && controller);
    EXPECT_NE(flash->QueueName, controller->QueueName);
    // Neither queue name contains the module type 07A1, and the two names differ.
    for (const std::string& name : {flash->QueueName, controller->QueueName})
        EXPECT_EQ(name.find("07A1"), std::string::npos) << SysToUtf8(name);
    EXPECT_TRUE(IdFlagsValid(flash->IdFlags));
    EXPECT_NE(flash->IdTable[0], 0u);
    // The flash queue and the controller queue share the same first identifier.
    EXPECT_EQ(controller->IdTable[0], flash->IdTable[0]);

    // The simulator's configuration has an unfrozen clock. Its task_id is the flash identifier
    // written as 8 hex digits.
    const auto sim = nlohmann::json::parse(*ReadWholeFile(world.simConfig, 1 << 20));
    const auto& module = sim["modules"][0];
    EXPECT_FALSE(module["clock"]["frozen"].get<bool>());
    EXPECT_EQ(module["task_id"], HexDigits(flash->IdTable[0], 8));
}

}  // namespace
