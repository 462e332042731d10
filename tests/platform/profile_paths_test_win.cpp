// Per-user paths on Windows: the settings file and its folders under %APPDATA%, also for a
// user whose name is Cyrillic.
#include "platform/profile_paths.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

class ProfilePaths : public ::testing::Test {
  protected:
    TempDir profile;
    // Members are built in order: the profile directory, then a Roaming folder under a name with
    // Cyrillic letters and a blank, then APPDATA pointing at it.
    const std::string appData = profile.MakeDir("Пользователь Иван/AppData/Roaming");
    ScopedEnv appDataEnv{"APPDATA", appData};
};

}  // namespace

TEST_F(ProfilePaths, SettingsFileAndFoldersUnderAppData) {
    const std::string base = appData + "/";
    EXPECT_EQ(AppDataDir(), base);
    // With creation off the file path is returned but no folder is made.
    EXPECT_EQ(VendorConfigFile("Ambrisk", false, true), base + "Ambrisk/Velorm/Velorm.ini");
    EXPECT_FALSE(DirectoryExists(base + "Ambrisk"));
    EXPECT_EQ(VendorConfigFile("Ambrisk", true, true), base + "Ambrisk/Velorm/Velorm.ini");
    EXPECT_TRUE(DirectoryExists(base + "Ambrisk/Velorm"));
    EXPECT_EQ(VendorAppPath("Log", "Ambrisk", true, true), base + "Ambrisk/Velorm/Log");
    EXPECT_TRUE(DirectoryExists(base + "Ambrisk/Velorm/Log"));
}

// A relative APPDATA is not used. AppDataDir returns some other folder that exists, and DesktopDir
// also gives an existing folder.
TEST_F(ProfilePaths, RelativeAppDataFallsBackToTheKnownFolder) {
    // This nested ScopedEnv is destroyed before the fixture's, so APPDATA unwinds in the right
    // order.
    ScopedEnv relative("APPDATA", std::string("relative\\folder"));
    const std::string dir = AppDataDir();
    EXPECT_NE(dir, "relative\\folder/");
    EXPECT_TRUE(DirectoryExists(dir)) << dir;
    EXPECT_TRUE(DirectoryExists(DesktopDir())) << DesktopDir();
}
