// Per-user paths under XDG_CONFIG_HOME or ~/.config, and the desktop directory.
#include "platform/profile_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/files.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// Points HOME and XDG_CONFIG_HOME at temporary directories and restores them afterwards.
class ProfilePaths : public ::testing::Test {
  protected:
    // Overwrites user-dirs.dirs in the config folder with a comment, a download entry and the
    // given desktop line. Each call replaces the previous content.
    void WriteUserDirs(const std::string& desktopLine) const {
        config.WriteFile("user-dirs.dirs",
                         "# written by xdg-user-dirs-update\n"
                         "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n" +
                             desktopLine + "\n");
    }

    // Members are built in declaration order, so both TempDirs exist before the ScopedEnv members
    // take their paths. The variables are restored before the directories are removed.
    TempDir home, config;
    ScopedEnv homeEnv{"HOME", home.Path()};
    ScopedEnv configEnv{"XDG_CONFIG_HOME", config.Path()};
};

}  // namespace

TEST_F(ProfilePaths, VendorDirectoriesUnderTheConfigFolder) {
    const std::string base = config.Path() + "/";
    EXPECT_EQ(ApplicationName(), "Velorm");
    // The second argument asks for the folder to be created and the third appends the
    // application's folder. With false nothing is created.
    EXPECT_EQ(VendorConfigDir("Ambrisk", false, true), base + "Ambrisk/Velorm/");
    EXPECT_FALSE(DirectoryExists(base + "Ambrisk"));
    EXPECT_EQ(VendorConfigDir("Ambrisk", false, false), base + "Ambrisk/");
    // An empty vendor drops the vendor level and leaves only the base or the application folder.
    EXPECT_EQ(VendorConfigDir("", false, true), base + "Velorm/");
    EXPECT_EQ(VendorConfigDir("", false, false), base);

    EXPECT_EQ(VendorConfigFile("Ambrisk", true, true), base + "Ambrisk/Velorm/Velorm.ini");
    EXPECT_TRUE(DirectoryExists(base + "Ambrisk/Velorm"));
    // VendorConfigFile with creation on makes the folders but never the file itself.
    EXPECT_FALSE(FileExists(base + "Ambrisk/Velorm/Velorm.ini"));
}

TEST_F(ProfilePaths, AppPathAndVendorPathCreateWhatTheyShould) {
    const std::string base = config.Path() + "/";
    // VendorAppPath adds the named piece below the application folder. With creation on, the whole
    // path including that piece is made.
    EXPECT_EQ(VendorAppPath("Log", "Ambrisk", false, true), base + "Ambrisk/Velorm/Log");
    EXPECT_FALSE(DirectoryExists(base + "Ambrisk"));
    EXPECT_EQ(VendorAppPath("Last", "Ambrisk", true, true), base + "Ambrisk/Velorm/Last");
    EXPECT_TRUE(DirectoryExists(base + "Ambrisk/Velorm/Last"));

    RemoveDirectoryTree(base + "Ambrisk");
    // VendorPath with creation on makes only the vendor folder. It makes neither the named folder
    // nor the application folder.
    EXPECT_EQ(VendorPath("Ambrisk", "BD-Zemra", true), base + "Ambrisk/BD-Zemra");
    EXPECT_TRUE(DirectoryExists(base + "Ambrisk"));
    EXPECT_FALSE(DirectoryExists(base + "Ambrisk/Velorm"));
    EXPECT_FALSE(DirectoryExists(base + "Ambrisk/BD-Zemra"));
}

// An empty or relative XDG_CONFIG_HOME, or an unset one, falls back to $HOME/.config.
TEST_F(ProfilePaths, ConfigFolderFallsBackToHomeDotConfig) {
    const std::string expected = home.Path() + "/.config/Ambrisk/";
    for (const char* xdg : {"", "relative/config"}) {
        // Changed directly here; the fixture's configEnv still restores the original value at
        // teardown.
        setenv("XDG_CONFIG_HOME", xdg, 1);
        EXPECT_EQ(VendorConfigDir("Ambrisk", false, false), expected) << xdg;
    }
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(VendorConfigDir("Ambrisk", true, false), expected);
    EXPECT_TRUE(DirectoryExists(expected));
    setenv("XDG_CONFIG_HOME", (config.Path() + "/").c_str(), 1);
    // A trailing slash in XDG_CONFIG_HOME gives no doubled slash.
    EXPECT_EQ(VendorConfigDir("Ambrisk", false, false), config.Path() + "/Ambrisk/");
}

// The desktop is taken from XDG_DESKTOP_DIR when that directory exists, otherwise from ~/Desktop
// when it exists, otherwise from home itself. Each result ends in '/'.
TEST_F(ProfilePaths, DesktopFromUserDirsThenDesktopThenHome) {
    const std::string h = home.Path();
    EXPECT_EQ(DesktopDir(), h + "/");  // nothing configured, no ~/Desktop

    home.MakeDir("Desktop");
    EXPECT_EQ(DesktopDir(), h + "/Desktop/");

    // "$HOME" in the entry expands to the home directory.
    WriteUserDirs("XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"");
    EXPECT_EQ(DesktopDir(), h + "/Desktop/");  // configured but missing
    home.MakeDir("Рабочий стол");
    EXPECT_EQ(DesktopDir(), h + "/Рабочий стол/");

    const std::string elsewhere = config.MakeDir("desk");
    // Leading blanks before the entry and an absolute path with its own trailing slash are
    // accepted, with no doubled slash in the result.
    WriteUserDirs("  XDG_DESKTOP_DIR=\"" + elsewhere + "/\"");
    EXPECT_EQ(DesktopDir(), elsewhere + "/");

    WriteUserDirs("XDG_DESKTOP_DIR=\"relative/desk\"");  // not a valid entry
    EXPECT_EQ(DesktopDir(), h + "/Desktop/");
}
