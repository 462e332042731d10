// The non-visual steps of activation, configuration and exit.
#include "shell/shell_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/configdb/config_db.h"
#include "output/view/view_tree.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "shell/path_settings.h"
#include "shell/program_state.h"
#include "shell/shell_fixture.h"
#include "support/zip_maker.h"

namespace {

using ShellSessionTest = ShellTest;

// With no settings file, RefreshSettings returns false. It makes Last under the vendor directory,
// empties the leftovers, and resets both paths to empty.
TEST_F(ShellSessionTest, RefreshMakesAndEmptiesLastAndRereadsTheSettings) {
    Shell().ReportsDir = "stale";
    Shell().ModulesDir = "stale";
    const std::string last = VendorDir() + "/Velorm/Last";
    profile_.WriteFile("Ambrisk/Velorm/Last/left/over.ini", "x");

    EXPECT_FALSE(RefreshSettings());

    EXPECT_EQ(Shell().LastDir, last);
    EXPECT_TRUE(DirectoryExists(last));
    EXPECT_TRUE(ListDirectory(last).empty());
    EXPECT_EQ(Shell().ReportsDir, "");
    EXPECT_EQ(Shell().ModulesDir, "");
    ASSERT_TRUE(Shell().AlgorithmList);
    TSpisAlg* library = Shell().AlgorithmList.get();
    // The algorithm list is made on the first refresh and the same object is kept on the next one.
    RefreshSettings();
    EXPECT_EQ(Shell().AlgorithmList.get(), library);  // made once, kept across activations
}

TEST_F(ShellSessionTest, PendingDatabaseIsLoadedOnceWhileOpen) {
    ASSERT_TRUE(ConfigDb().Open(1, MakeDbDirectory(work_, "db")));
    Shell().DbReloadPending = true;

    // With false nothing is loaded and the pending flag stays set.
    EXPECT_FALSE(LoadPendingDatabase(false));
    EXPECT_TRUE(Shell().DbReloadPending);
    EXPECT_EQ(ConfigDb().EntryCount(), 0u);

    // With true, one entry each from ALG, MOD and TASK is loaded (3 in all) and the flag is
    // cleared. A second call finds nothing pending and returns false.
    EXPECT_TRUE(LoadPendingDatabase(true));
    EXPECT_FALSE(Shell().DbReloadPending);
    EXPECT_EQ(ConfigDb().EntryCount(), 3u);
    EXPECT_FALSE(LoadPendingDatabase(true));
}

TEST_F(ShellSessionTest, OversizedEntryIsNamedInAWarningAndTheRestLoads) {
    const std::string zip = work_ / "db.zip";
    // Only the MOD entry is large and carries the extra fields; the test expects it to be the one
    // named in the warning.
    ASSERT_TRUE(MakeZipWithPython(zip, {{"ALG/0001.alg", "alg"},
                                        {"MOD/0002.mod", std::string(1024 * 1024, 'm'), {}, 17},
                                        {"TASK/0003.tsk", "tsk"}}));
    ASSERT_TRUE(ConfigDb().Open(0, zip));
    Shell().DbReloadPending = true;
    ScriptedPrompts prompts;
    ScopedPrompts scoped(prompts);

    // The load still succeeds: the warning names the refused entry, and the other entries are
    // loaded.
    EXPECT_TRUE(LoadPendingDatabase(true));

    ASSERT_EQ(prompts.History().size(), 1u);
    EXPECT_NE(prompts.History()[0].text.find("0002.mod"), std::string::npos);
    EXPECT_TRUE(ConfigDb().HasFile("0001.alg"));
    EXPECT_FALSE(ConfigDb().HasFile("0002.mod"));
}

// A settings file over the reader's limit holds the user's paths: it is named in one warning
// with the reason, the defaults are used, and none of the program's writers replaces it.
TEST_F(ShellSessionTest, UnreadableSettingsFileIsNamedAndNeverOverwritten) {
    const std::string reports = work_.MakeDir("reports");
    const std::string modules = work_.MakeDir("modules");
    const std::string text = "[Common]\nWayReports=" + reports + "\nWayModuls=" + modules + "\n";
    WriteSettings(text);
    // The file is grown one byte past the reader's limit, and its original text stays at the
    // start.
    std::filesystem::resize_file(Shell().SettingsFileName, kMaxIniFileBytes + 1);
    ScriptedPrompts prompts;
    ScopedPrompts scoped(prompts);

    // Two refreshes give only one warning, which starts with the settings file name and gives the
    // size reason.
    EXPECT_FALSE(RefreshSettings());
    EXPECT_FALSE(RefreshSettings());

    ASSERT_EQ(prompts.History().size(), 1u);
    const std::string& warning = prompts.History()[0].text;
    // rfind at position 0 checks that the warning starts with the file name.
    EXPECT_EQ(warning.rfind("Не удалось прочитать файл настроек " + Shell().SettingsFileName, 0),
              0u);
    EXPECT_NE(warning.find("файл больше 32 МБ"), std::string::npos);
    // The defaults are used, so ReportsDir stays empty.
    EXPECT_EQ(Shell().ReportsDir, "");

    ASSERT_TRUE(ConfigDb().Open(1, MakeDbDirectory(work_, "db")));
    // Writing the paths and the tree view type are both refused. The file keeps its size and its
    // original text at the start.
    EXPECT_EQ(SavePathSettings(reports, modules, ""), pssSettingsNotWritten);
    EXPECT_FALSE(WriteTreeViewType(Shell().SettingsFileName, 1));
    EXPECT_EQ(FileSize(Shell().SettingsFileName), kMaxIniFileBytes + 1);
    const auto head = ReadWholeFile(Shell().SettingsFileName);
    ASSERT_TRUE(head);
    EXPECT_EQ(std::string(head->begin(), head->begin() + text.size()), text);
}

TEST_F(ShellSessionTest, ReleaseDestroysTheLibraryAndDatabaseAndEmptiesLast) {
    Shell().LastDir = profile_.MakeDir("Last");
    profile_.WriteFile("Last/x.ini", "x");
    // This call makes the database object, so there is something for ReleaseProgramObjects to
    // destroy.
    ConfigDb();
    Shell().AlgorithmList = std::make_unique<TSpisAlg>();
    // After the release, the algorithm list is gone, the database object no longer exists and Last
    // is empty.
    ReleaseProgramObjects();
    EXPECT_FALSE(Shell().AlgorithmList);
    EXPECT_FALSE(ConfigDbExists());
    EXPECT_TRUE(ListDirectory(Shell().LastDir).empty());
}

}  // namespace
