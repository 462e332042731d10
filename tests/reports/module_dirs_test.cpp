// Module directory names, preparing a module's files, and refusing names that leave ModulesDir.
#include "reports/module_dirs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "reports_fixture.h"

namespace {

using ModuleDirs = ReportsTest;

// ModuleDirName trims blanks from both parts and joins them as <hex>_<name> under the modules
// directory. An empty modules directory gives an empty name.
TEST_F(ModuleDirs, NamesAreTrimmedAndJoined) {
    EXPECT_EQ(ModuleDirName(modulesDir_, " 1234 ", " 07A1"), modulesDir_ + "/07A1_1234");
    EXPECT_EQ(ModuleDirName("", "1234", "07A1"), "");
}

TEST_F(ModuleDirs, UnsafeNamesAreRefusedAndTouchNothing) {
    // In each case the name or hex part is empty or blank, holds a path separator, a drive prefix,
    // ".." or a control character, or is absolute.
    const std::pair<std::string, std::string> cases[] = {
        {"../../x", "07A1"}, {"..", "07A1"},   {"a/b", "07A1"},  {"a\\b", "07A1"},
        {"C:x", "07A1"},     {"a\nb", "07A1"}, {"a\tb", "07A1"}, {"1234", "../07A1"},
        {"1234", "/tmp"},    {"", "07A1"},     {"1234", "  "},
    };
    for (const auto& [name, hex] : cases) {
        // The history is cleared per case, so the size check counts only this case's refusal
        // prompt.
        prompts_.ClearHistory();
        EXPECT_EQ(ModuleDirName(modulesDir_, name, hex), "") << name << " " << hex;
        std::string path = "unchanged";
        // Besides failing, the call must leave path untouched; the check on the next line catches
        // any partial result.
        EXPECT_FALSE(PrepareModuleFiles(modulesDir_, name, hex, path, true, true))
            << name << " " << hex;
        EXPECT_EQ(path, "unchanged");
        ASSERT_EQ(prompts_.History().size(), 1u) << name;
        EXPECT_NE(prompts_.History()[0].text.find("Недопустимое имя"), std::string::npos);
        // RemoveEmptyModuleDir must also refuse the name rather than touch anything outside
        // ModulesDir; the tree checks below confirm nothing was made or removed.
        RemoveEmptyModuleDir(modulesDir_, name, hex);
    }
    EXPECT_EQ(Tree(work_.Path()), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::is_directory(modulesDir_));
    EXPECT_TRUE(std::filesystem::is_empty(modulesDir_));
}

// The first call creates the directory and returns the queue path without asking. Once the queue
// exists, a No answer makes the call fail and a Yes lets it succeed. The call with its last flag
// false leaves only the directory name in path, and with the first flag false no question is
// asked.
TEST_F(ModuleDirs, PrepareCreatesTheDirectoryAndAsksBeforeReplacing) {
    std::string path;
    ASSERT_TRUE(PrepareModuleFiles(modulesDir_, "1234", "07A1", path, true, true));
    EXPECT_EQ(path, modulesDir_ + "/07A1_1234/07A1_1234.tsk");
    EXPECT_TRUE(std::filesystem::is_directory(modulesDir_ + "/07A1_1234"));
    EXPECT_TRUE(prompts_.History().empty());

    work_.WriteFile("Modules/07A1_1234/07A1_1234.tsk", "q");
    prompts_.PushAnswer(PromptAnswer::No);
    prompts_.PushAnswer(PromptAnswer::Yes);
    EXPECT_FALSE(PrepareModuleFiles(modulesDir_, "1234", "07A1", path, true, true));
    EXPECT_TRUE(PrepareModuleFiles(modulesDir_, "1234", "07A1", path, true, false));
    EXPECT_EQ(path, "07A1_1234");
    ASSERT_EQ(prompts_.History().size(), 2u);
    EXPECT_EQ(prompts_.History()[0].text,
              "Файл " + modulesDir_ + "/07A1_1234/07A1_1234.tsk существует\rЗаменить ?");
    EXPECT_TRUE(PrepareModuleFiles(modulesDir_, "1234", "07A1", path, false, true));
    EXPECT_EQ(prompts_.History().size(), 2u);
}

// A plain file with the module directory's name blocks creation, and the failure is shown in a
// prompt.
TEST_F(ModuleDirs, DirectoryThatCannotBeMadeIsShown) {
    work_.WriteFile("Modules/07A1_1234", "a file in the way");
    std::string path;
    EXPECT_FALSE(PrepareModuleFiles(modulesDir_, "1234", "07A1", path, true, true));
    ASSERT_EQ(prompts_.History().size(), 1u);
    EXPECT_NE(prompts_.History()[0].text.find(": невозможно создать каталог"), std::string::npos);
}

// A directory holding only empty subdirectories is removed; one that holds any file, even deep
// inside, is kept.
TEST_F(ModuleDirs, OnlyDirectoriesWithoutFilesAreRemoved) {
    work_.MakeDir("Modules/07A1_0001/Reports");
    work_.WriteFile("Modules/07A1_0002/Reports/00000001.ini", "[Report]\n");
    RemoveEmptyModuleDir(modulesDir_, "0001", "07A1");
    RemoveEmptyModuleDir(modulesDir_, "0002", "07A1");
    EXPECT_FALSE(std::filesystem::exists(modulesDir_ + "/07A1_0001"));
    EXPECT_TRUE(std::filesystem::exists(modulesDir_ + "/07A1_0002/Reports/00000001.ini"));
}

}  // namespace
