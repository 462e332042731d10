// Stored paths: the fallback to the ANSI form and the directory defaults.
#include "shell/stored_path.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/ini_file.h"
#include "support/temp_dir.h"

namespace {

// Each case gives a kind, a stored path and the path expected back: the UTF-8 form is taken only
// when the system-code-page form names the right sort of entry, a directory for kind 1 and a file
// for kind 0; everything else comes back unchanged.
TEST(NormalizeStoredPath, FallsBackToTheUtf8FormOnlyForTheMatchingKind) {
    TempDir dir;
    const std::string utf8Dir = dir.MakeDir("Модули");
    const std::string utf8File = dir.WriteFile("БД.zip", "PK");
    // Utf8ToSys gives the system-code-page bytes of the same folder, which is the form an older
    // settings file holds.
    const std::string ansiDir = Utf8ToSys(utf8Dir);
    const std::string ansiFile = Utf8ToSys(utf8File);
    const std::string ascii = dir / "missing";
    struct Case {
        int kind;
        std::string path;
        std::string expected;
    } cases[] = {
        {1, ansiDir, utf8Dir}, {0, ansiFile, utf8File}, {1, ansiFile, ansiFile},
        {0, ansiDir, ansiDir}, {2, ansiDir, ansiDir},   {1, utf8Dir, utf8Dir},
        {1, ascii, ascii},     {0, ascii, ascii},       {1, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeStoredPath(c.kind, c.path), c.expected)
            << "kind " << c.kind << " path " << c.path;
}

// A settings file the older program wrote on Windows: CR LF lines, paths in cp1251. Its
// paths read back as the UTF-8 paths of the same folders, on every system.
TEST(NormalizeStoredPath, SettingsFileInTheWindowsCodePage) {
    TempDir dir;
    const std::string db = dir.MakeDir("База данных");
    const std::string zip = dir.WriteFile("Архив БД.zip", "PK");
    const std::string settings =
        dir.WriteFile("Velorm.ini", "[Common]\r\nWayBD=" + Utf8ToSys(db) +
                                        "\r\nZipBD=" + Utf8ToSys(zip) + "\r\n");
    const IniFile ini(settings);
    // Kind 1 goes with the directory key and kind 0 with the archive file key, matching the
    // directory/file split of the first test.
    const struct {
        const char* key;
        int kind;
        std::string expected;
    } cases[] = {{"WayBD", 1, db}, {"ZipBD", 0, zip}};
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeStoredPath(c.kind, ini.ReadString("Common", c.key, "")), c.expected)
            << c.key;
}

TEST(CheckDirOrDefault, KeepsExistingDirectoryElseTakesTheDefault) {
    TempDir dir;
    const std::string existing = dir.MakeDir("a");
    const std::string fallback = dir.MakeDir("b");
    const std::string file = dir.WriteFile("f.txt", "x");

    // var is both read and written: the call returns true only when var ends up naming an existing
    // directory.
    std::string var = existing;
    EXPECT_TRUE(CheckDirOrDefault(var, fallback));
    EXPECT_EQ(var, existing);

    var = dir / "gone";
    EXPECT_TRUE(CheckDirOrDefault(var, fallback));
    EXPECT_EQ(var, fallback);

    // A path naming a file counts as no directory, so it is replaced by the default, here empty,
    // and the result is false.
    var = file;
    EXPECT_FALSE(CheckDirOrDefault(var, ""));
    EXPECT_EQ(var, "");

    // The default is taken even when it does not exist; the false result still tells the caller
    // there is no usable directory.
    var = "";
    EXPECT_FALSE(CheckDirOrDefault(var, dir / "also-gone"));
    EXPECT_EQ(var, dir / "also-gone");

    // The system-code-page form of an existing directory is accepted and rewritten to its UTF-8
    // form.
    var = Utf8ToSys(dir.MakeDir("Каталог"));
    EXPECT_TRUE(CheckDirOrDefault(var, ""));
    EXPECT_EQ(var, dir / "Каталог");
}

}  // namespace
