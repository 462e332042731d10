// Deleting forms into the recycle area with their module report files, restoring them, and
// copying forms.
#include "screens/editor/recycle.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor_fixture.h"
#include "platform/ini_file.h"

namespace {

using RecycleTest = EditorTest;

// Two forms are deleted in turn, one on each side of the numbering threshold. For 00000005 only
// module reports whose Name still matches "Form" go to the recycle directory, so kModuleB's
// "Renamed elsewhere" report stays behind. For 60000001 the files of both modules go. When the
// second file lands on a name already taken, it gets " copy1" before the extension.
TEST_F(RecycleTest, ModuleFilesGoWithTheFormByNameBelowTheThresholdAndAllAbove) {
    struct Case {
        const char* file;
        std::vector<std::string> recycled;
    };
    const Case cases[] = {
        {"00000005.ini",
         {"00000005.ini", "00000005/00000005 0701_1A2B.ini",
          "00000005/00000005TabHead 0701_1A2B.ini"}},
        {"60000001.ini",
         {"60000001.ini", "60000001/60000001 0701_1A2B copy1.ini",
          "60000001/60000001 0701_1A2B.ini", "60000001/60000001TabHead 0701_1A2B copy1.ini",
          "60000001/60000001TabHead 0701_1A2B.ini"}},
    };
    for (const Case& c : cases) {
        WriteForm(c.file, "Form", {{"A", 1}});
        WriteModuleReport(kModuleA, c.file, "Form", {1});
        WriteModuleReport(kModuleB, c.file, "Renamed elsewhere", {1});
        ReportEditor e(Dirs());
        e.Activate();
        prompts_.PushAnswer(PromptAnswer::Yes);
        e.DeleteReport();
        // The prompt text is checked verbatim, including the space between the form name and the
        // closing quote.
        EXPECT_EQ(prompts_.History().back().text, "Удалить отчет \"Form \"?") << c.file;
        EXPECT_EQ(e.Status(), "Отчет \"Form\" удален");
        EXPECT_EQ(Tree(lastDir_), c.recycled) << c.file;
        EXPECT_FALSE(Exists(reportsDir_ + "/" + c.file));
        // The deleted form was the only one, so the editor falls back to the new-report page.
        EXPECT_TRUE(e.NewPageMode());  // no forms left
        // The restore menu lists each recycled form by its stored name.
        ASSERT_EQ(e.RestoreMenu().size(), 1u);
        EXPECT_EQ(e.RestoreMenu()[0].Caption, "Form");

        // Each case must start from an empty recycle directory and modules with no Reports
        // folders. Last is made again because deleting fails when it is missing or is not a
        // directory (see FilesThatCannotBeRecycledStayWhereTheyAre).
        std::filesystem::remove_all(lastDir_);
        std::filesystem::remove_all(modulesDir_ + "/" + kModuleA + "/Reports");
        std::filesystem::remove_all(modulesDir_ + "/" + kModuleB + "/Reports");
        std::filesystem::create_directory(lastDir_);
    }
}

TEST_F(RecycleTest, RestoreBringsBackTheFormAndTheModuleFilesOfCopiedModules) {
    WriteForm("00000001.ini", "Keep", {{"A", 1}});
    WriteForm("00000002.ini", "Form", {{"A", 1}});
    const std::string a = WriteModuleReport(kModuleA, "00000002.ini", "Form", {1});
    const std::string b = WriteModuleReport(kModuleB, "00000002.ini", "Form", {1});
    const std::string aText = Text(a);
    const std::string bHead =
        Text(modulesDir_ + "/" + kModuleB + "/Reports/THead/00000002TabHead.ini");
    ReportEditor e(Dirs());
    e.Activate();
    // The second form (list index 1) is focused so that deleting it shows where the focus moves
    // afterwards.
    ASSERT_TRUE(e.RequestFocus({1, -1}));
    prompts_.PushAnswer(PromptAnswer::Yes);
    e.DeleteReport();
    // The focus moves to the form before the deleted one, and that form is opened.
    EXPECT_EQ(e.Focused(), (ListNode{0, -1}));  // the one before the last
    EXPECT_EQ(e.OpenReportNumber(), 1);
    EXPECT_FALSE(Exists(a));
    EXPECT_FALSE(Exists(b));

    // Restoring puts back the descriptor and both modules' report files byte for byte, including
    // the THead side file. The recycle directory is left empty and the restored form is focused
    // again.
    e.Restore(0);
    EXPECT_EQ(e.Status(), "Отчет восстановлен");
    EXPECT_TRUE(e.RestoreMenu().empty());
    EXPECT_EQ(e.Focused(), (ListNode{1, -1}));
    EXPECT_EQ(e.Form().Name, "Form");
    EXPECT_EQ(Text(a), aText);
    EXPECT_TRUE(Exists(b));
    EXPECT_EQ(Text(modulesDir_ + "/" + kModuleB + "/Reports/THead/00000002TabHead.ini"), bHead);
    // No " copy1" file is left inside a module directory after restoring.
    EXPECT_FALSE(Exists(modulesDir_ + "/0701_1A2B/Reports/00000002 copy1.ini"));
    EXPECT_EQ(Tree(lastDir_), std::vector<std::string>{});
}

// The recycled form has no Name, so its caption is built from "Отчет №" and the file number. The
// file for a module that does not exist ("gone") and the file with "..." in its name are not
// restored, and both stay in Last.
TEST_F(RecycleTest, RecycledFilesOfMissingModulesStayAndUnsafeNamesAreIgnored) {
    work_.WriteFile("Last/00000003.ini", "[Report]\nColumns=0\n");
    work_.WriteFile("Last/00000003/00000003 gone.ini", "[Report]\nName=x\n");
    work_.WriteFile("Last/00000003/00000003 ...ini", "[Report]\nName=x\n");
    const std::vector<RestoreEntry> menu = ListRecycledForms(lastDir_);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].Caption, "Отчет №00000003");
    // RestoreReportForm takes the reports, modules and recycle directories in that order, plus the
    // descriptor's file name.
    ASSERT_TRUE(RestoreReportForm({reportsDir_, modulesDir_, lastDir_}, "00000003.ini"));
    EXPECT_TRUE(Exists(reportsDir_ + "/00000003.ini"));
    EXPECT_EQ(Tree(lastDir_),
              (std::vector<std::string>{"00000003/00000003 ...ini", "00000003/00000003 gone.ini"}));
}

TEST_F(RecycleTest, FilesThatCannotBeRecycledStayWhereTheyAre) {
    WriteForm("00000001.ini", "Form", {{"A", 1}});
    const std::string moduleReport = WriteModuleReport(kModuleA, "00000001.ini", "Form", {1});
    std::filesystem::remove_all(lastDir_);
    // A plain file named Last stops the recycle directory from being used, so the whole delete
    // fails. The form stays on disk and stays open.
    work_.WriteFile("Last", "a file where the directory should be");
    ReportEditor e(Dirs());
    e.Activate();
    prompts_.PushAnswer(PromptAnswer::Yes);
    e.DeleteReport();
    EXPECT_TRUE(e.StatusIsFailure());
    EXPECT_TRUE(Exists(reportsDir_ + "/00000001.ini"));
    EXPECT_EQ(e.OpenReportNumber(), 1);

    // The descriptor can go, the module report files cannot: they stay in their module.
    std::filesystem::remove(lastDir_);
    // With Last gone, a file at Last/00000001 blocks only the form's own subdirectory. The
    // descriptor is still recycled without a failure status, while the module report files and
    // their THead files stay in their module.
    work_.WriteFile("Last/00000001", "a file where the form's directory should be");
    prompts_.PushAnswer(PromptAnswer::Yes);
    e.DeleteReport();
    EXPECT_FALSE(e.StatusIsFailure());
    EXPECT_TRUE(Exists(lastDir_ + "/00000001.ini"));
    EXPECT_TRUE(Exists(moduleReport));
    EXPECT_TRUE(Exists(modulesDir_ + "/" + kModuleA + "/Reports/THead/00000001TabHead.ini"));
}

// Each copy takes the next free number after the highest file (00000002, then 00000003). Copying a
// copy raises its counter. The focus moves to the new copy, and the column sections are copied
// with it.
TEST_F(RecycleTest, CopiesAreNamedAndNumberedInTurn) {
    WriteForm("00000001.ini", "Суточный", {{"A", 1}});
    ReportEditor e(Dirs());
    e.Activate();
    e.CopyReport(0);
    EXPECT_EQ(e.Focused(), (ListNode{1, -1}));
    e.CopyReport(1);
    EXPECT_EQ(IniFile(reportsDir_ + "/00000002.ini").ReadString("Report", "Name", ""),
              "Суточный Копия(1)");
    EXPECT_EQ(IniFile(reportsDir_ + "/00000003.ini").ReadString("Report", "Name", ""),
              "Суточный Копия(2)");
    EXPECT_EQ(IniFile(reportsDir_ + "/00000003.ini").ReadString("Column0", "Title", ""), "A");
    EXPECT_EQ(e.Form().Name, "Суточный Копия(2)");
}

}  // namespace
