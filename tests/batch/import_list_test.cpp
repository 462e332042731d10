// The list of old report files (flat and nested search), the module choice, and the demo
// world's folder of old reports imported as a user would.
#include <gtest/gtest.h>

#include <filesystem>

#include "batch/import/import_list.h"
#include "batch/import/import_modules.h"
#include "batch/import/import_run.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "shell/demo_world.h"
#include "support/old_reports.h"
#include "support/system_features.h"
#include "support/temp_dir.h"

namespace {

// Turns each listed entry into "relative path | title", in the order ListOldReports returns them,
// and checks that every freshly listed entry is neither ticked nor marked as run.
std::vector<std::string> Listed(const std::string& dir, bool recursive) {
    std::vector<std::string> names;
    for (const ImportEntry& e : ListOldReports(dir, recursive)) {
        EXPECT_FALSE(e.Checked);
        EXPECT_EQ(e.Status, kImportNotRun);
        names.push_back(RelativeEntryPath(dir, e.Path) + " | " + e.Title);
    }
    return names;
}

// One tree with upper-, lower- and mixed-case .rpt names, a .rpt.bak file, a directory named like
// a report and two nested levels exercises both searches.
TEST(ImportListTest, PlainSearchTakesAnyCaseNestedSearchOnlyLowerCaseAndWalksInPlace) {
    TempDir dir;
    dir.WriteFile("a.rpt", "[Common]\r\nNameRep=Первый\r\n");
    dir.WriteFile("B.RPT", "[Common]\r\nNameRep=Второй\r\n");
    dir.WriteFile("c.Rpt", "[Common]\r\nNameRep=\r\n");
    dir.WriteFile("d.rpt.bak", "");
    dir.WriteFile("m/x.rpt", "[Common]\r\nNameRep=Вложенный\r\n");
    dir.WriteFile("m/deep/y.rpt", "");
    dir.WriteFile("z.rpt", "[Common]\r\nNameRep=Последний\r\n");
    dir.MakeDir("dir.rpt");

    // The flat search keeps every case of the extension and sorts by byte value, so "B.RPT"
    // precedes "a.rpt"; c.Rpt has an empty NameRep and gets the fallback title, while d.rpt.bak,
    // the dir.rpt directory and everything under m are left out.
    EXPECT_EQ(Listed(dir.Path(), false), (std::vector<std::string>{
                                             "B.RPT | Второй",
                                             "a.rpt | Первый",
                                             "c.Rpt | Без имени",
                                             "z.rpt | Последний",
                                         }));
    // The nested search drops B.RPT and c.Rpt and walks m at its sorted place between a.rpt and
    // z.rpt, taking its subdirectory deep before its file x.rpt; the empty y.rpt gets the fallback
    // title.
    EXPECT_EQ(Listed(dir.Path(), true), (std::vector<std::string>{
                                            "a.rpt | Первый",
                                            "m/deep/y.rpt | Без имени",
                                            "m/x.rpt | Вложенный",
                                            "z.rpt | Последний",
                                        }));
}

// A chain of 100 directories holds one report per level, plus a link from inside the tree back to
// its root, so a walk that followed links or had no depth limit would list more than 99 entries.
TEST(ImportListTest, NestedSearchStopsAtDepth99AndDoesNotFollowLinks) {
    SKIP_WITHOUT_SYMBOLIC_LINKS();
    TempDir dir;
    std::string relative;
    // Depth 1 writes d/r1.rpt and depth 3 writes d/d/d/r3.rpt, so each report lies as many levels
    // down as its number.
    for (int depth = 1; depth <= 100; ++depth) {
        relative += "d/";
        dir.WriteFile(relative + "r" + std::to_string(depth) + ".rpt", "");
    }
    // Following this link would lead back to the root and list every report again.
    std::filesystem::create_directory_symlink(dir.Path(), dir / "loop");
    const std::vector<ImportEntry> entries = ListOldReports(dir.Path(), true);
    // Each subdirectory is walked before the files after it, so the deepest file comes first.
    ASSERT_EQ(entries.size(), 99u);
    // r99.rpt, 99 levels down, is the deepest one listed; r100.rpt, one level further, is never
    // reached.
    EXPECT_EQ(ExtractFileName(entries.front().Path), "r99.rpt");
    EXPECT_EQ(ExtractFileName(entries.back().Path), "r1.rpt");
}

// Of the four items under Modules only the two made by MakeImportModule count; the 00B2 module is
// made with its last argument false and is still listed.
TEST(ImportListTest, ModuleChoiceListsModulesWithATaskQueue) {
    TempDir dir;
    MakeImportModule(dir, "Modules/07A1_1234", "Теплосчетчик", 0x07A1);
    MakeImportModule(dir, "Modules/00B2_0001", "Котел", 0x00B2, false);
    dir.MakeDir("Modules/empty");
    dir.WriteFile("Modules/notes.tsk", "");
    const std::vector<ImportModule> modules = ListImportModules(dir / "Modules");
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[0].Directory, dir / "Modules/00B2_0001");
    EXPECT_EQ(modules[0].Number, 0x00B2);
    // The choice list starts with the "none" entry and adds each module as its name with its
    // number in four hex digits, so choice i stands for modules[i - 1].
    EXPECT_EQ(ImportModuleChoices(modules),
              (std::vector<std::string>{"Не выбран", "Котел (00B2)", "Теплосчетчик (07A1)"}));
    // Choice 0 and any index past the last module both give no module.
    EXPECT_EQ(ChosenImportModule(modules, 0), nullptr);
    EXPECT_EQ(ChosenImportModule(modules, 2), &modules[1]);
    EXPECT_EQ(ChosenImportModule(modules, 3), nullptr);
    // A missing directory gives an empty list rather than an error.
    EXPECT_TRUE(ListImportModules(dir / "missing").empty());
    EXPECT_EQ(ImportModuleChoices({}), std::vector<std::string>{"Не выбран"});
}

// Writes the demo world, imports all its old reports, nested ones included, into the first listed
// module, then checks each descriptor and module report written.
TEST(ImportListTest, DemoWorldOldReportsImportIntoAModuleWithItsArchiveParameters) {
    TempDir dir;
    DemoWorld world;
    std::string error;
    ASSERT_TRUE(WriteDemoWorld(dir / "demo", "", world, error)) << error;
    std::vector<ImportEntry> entries = ListOldReports(world.oldReportsDir, true);
    ASSERT_EQ(entries.size(), 3u);
    // One of the three reports sits in a subdirectory, so the flat search finds only two.
    EXPECT_EQ(ListOldReports(world.oldReportsDir, false).size(), 2u);
    // RunImport works only on ticked entries.
    for (ImportEntry& e : entries)
        e.Checked = true;
    const std::vector<ImportModule> modules = ListImportModules(world.modulesDir);
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(RunImport(entries, world.reportsDir, &modules[0]), 3);
    for (const ImportEntry& e : entries) {
        SCOPED_TRACE(e.Path);
        EXPECT_EQ(e.Status, kImportDone);
        const IniFile descriptor(e.Descriptor);
        EXPECT_EQ(descriptor.ReadString("Report", "Name", ""), e.Title);
        EXPECT_FALSE(descriptor.ReadString("Header", "0", "").empty());
        EXPECT_FALSE(descriptor.ReadString("Footer", "0", "").empty());
        const IniFile moduleReport(e.ModuleReport);
        // The module report names its hourly archive parameter in hex; it must be one the demo
        // controller keeps as an hourly archive.
        const std::string parameter = moduleReport.ReadString("ID_0", "ArchiveH", "");
        EXPECT_TRUE(
            world.reports.Controller.HourlyArchives.count(std::stoi(parameter, nullptr, 16)))
            << parameter;
    }
}

}  // namespace
