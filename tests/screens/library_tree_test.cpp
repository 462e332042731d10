// The library tree of the page "Новый отчет" and creating forms from it.
#include "screens/editor/library_tree.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "platform/ini_file.h"

namespace {

using LibraryTreeTest = EditorTest;

// The groups come out as "Вода" then "Тепло", although "Тепло" was written first. Each child is
// named after the third argument of WriteLibraryEntry, and its Path points at the entry's own ini
// file under Moduls/<group>/entry/<key>. A group node has an empty Path.
TEST_F(LibraryTreeTest, EntriesAreGroupedAndNamedAfterTheirQueues) {
    WriteLibraryEntry("Тепло", "A", "Котельная", 1, "Теплосчетчик");
    WriteLibraryEntry("Тепло", "B", "ЦТП", 2, "ЦТП");
    WriteLibraryEntry("Вода", "C", "Насосная", 3, "Водомер");
    const std::vector<LibraryNode> tree = LoadLibraryTree(libraryDir_);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].Data.Name, "Вода");
    EXPECT_TRUE(tree[0].Data.Path.empty());
    ASSERT_EQ(tree[1].Children.size(), 2u);
    EXPECT_EQ(tree[1].Data.Name, "Тепло");
    EXPECT_EQ(tree[1].Children[0].Data.Name, "Котельная");
    EXPECT_EQ(tree[1].Children[0].Data.Path, libraryDir_ + "/Moduls/Тепло/entry/A/A.ini");
    // A library directory that does not exist gives an empty tree rather than a failure.
    EXPECT_TRUE(LoadLibraryTree(work_ / "nowhere").empty());
}

TEST_F(LibraryTreeTest, CreatingFromTheLibraryInstallsFormsAndModules) {
    WriteLibraryEntry("Тепло", "A", "Котельная", 1, "Теплосчетчик");
    WriteLibraryEntry("Вода", "C", "Насосная", 3, "Водомер");
    ReportEditor e(Dirs());
    e.Activate();
    ASSERT_TRUE(e.NewPageMode());
    // The standard choice is enabled because the library has entries; with no library it stays off
    // (see the empty-directory test in report_editor_test).
    EXPECT_TRUE(e.StandardChoiceEnabled());
    // Choosing the library instead of one's own form turns Create off until at least one entry is
    // selected.
    e.ChooseOwnReport(false);
    EXPECT_FALSE(e.CreateEnabled());
    // After sorting, {0, 0} is "Насосная" in "Вода" and {1, 0} is "Котельная" in "Тепло". Clicking
    // "Котельная" twice selects it and then clears it again, so only "Насосная" stays selected.
    e.ClickLibraryNode({0});  // a group opens
    EXPECT_TRUE(e.Library()[0].Expanded);
    e.ClickLibraryNode({0, 0});
    e.ClickLibraryNode({1, 0});
    e.ClickLibraryNode({1, 0});
    EXPECT_EQ(e.LibrarySelectionCount(), 1);
    ASSERT_TRUE(e.CreateEnabled());
    e.Create();

    // "Насосная" (library number 3) is installed as 99999997 with its module.
    EXPECT_EQ(Tree(reportsDir_), std::vector<std::string>{"99999997.ini"});
    // The module goes into a directory named after the entry key "C" with the suffix "_0", and the
    // module gets its own copy of the report under Reports.
    EXPECT_TRUE(Exists(modulesDir_ + "/C_0/C_0.ini"));
    EXPECT_TRUE(Exists(modulesDir_ + "/C_0/Reports/99999997.ini"));
    EXPECT_FALSE(e.NewPageMode());
    EXPECT_EQ(e.OpenReportNumber(), 99999997);
    // The opened form takes the fifth argument of WriteLibraryEntry as its name, not the tree
    // caption.
    EXPECT_EQ(e.Form().Name, "Водомер");
    EXPECT_EQ(e.Status(), "Отчет \"Водомер\" сохранен на диске");
    EXPECT_EQ(IniFile(reportsDir_ + "/99999997.ini").ReadString("Report", "DateFormat", ""),
              "DD.MM.YY hh:nn");  // saved by the editor

    // Add resets the new-report page: the earlier selection is cleared and the groups are
    // collapsed.
    e.Add();  // the page starts afresh
    EXPECT_EQ(e.LibrarySelectionCount(), 0);
    EXPECT_FALSE(e.Library()[0].Expanded);
    // With the module switched off, only the form descriptor is installed. Entry "A", written with
    // library number 1, lands as 99999999 next to 99999997, and no A_0 module directory is made.
    e.SetWithModule(false);
    e.ClickLibraryNode({1, 0});
    e.Create();
    EXPECT_EQ(Tree(reportsDir_), (std::vector<std::string>{"99999997.ini", "99999999.ini"}));
    EXPECT_FALSE(Exists(modulesDir_ + "/A_0"));
}

}  // namespace
