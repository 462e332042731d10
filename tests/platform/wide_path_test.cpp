// Paths with Cyrillic letters and blanks through every file operation of the platform layer:
// on Windows they travel as wide-character paths, never through the ANSI code page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "support/temp_dir.h"

namespace {

// Each name becomes one instantiation of every WidePath test, covering Cyrillic letters, blanks, a
// double blank and "№".
const char* const kNames[] = {"Отчёт за сутки", "Данные 2024", "ё Ё №", "plain", "a  b"};

class WidePath : public ::testing::TestWithParam<const char*> {
  protected:
    TempDir tmp;
    // dir and file are set in member initializers after tmp, so each test gets a fresh directory
    // named after its parameter.
    std::string dir = tmp.MakeDir(GetParam());
    std::string file = JoinPath(dir, std::string(GetParam()) + ".ini");
};

TEST_P(WidePath, UnicodeTextAndFileSystemPathRoundTrip) {
    const std::string text = file;
    // Converting to a filesystem path and back must lose nothing, and filename() must agree with
    // ExtractFileName.
    EXPECT_EQ(PathUtf8(Utf8Path(text)), text);
    EXPECT_EQ(PathUtf8(Utf8Path(text).filename()), ExtractFileName(text));
}

TEST_P(WidePath, WriteReadListCopyMoveDelete) {
    ASSERT_TRUE(DirectoryExists(dir));
    ASSERT_TRUE(WriteFileAtomic(file, std::string("[Раздел]\nКлюч=значение\n")));
    EXPECT_TRUE(FileExists(file));
    // FileSize counts bytes of the UTF-8 text, not letters.
    EXPECT_EQ(FileSize(file), std::string("[Раздел]\nКлюч=значение\n").size());
    const auto bytes = ReadWholeFile(file);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "[Раздел]\nКлюч=значение\n");

    const std::vector<DirEntry> listed = ListDirectory(dir);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, ExtractFileName(file));
    // Searching from the temporary root must find only this one file, under its full path.
    EXPECT_EQ(FindFilesRecursive(tmp.Path(), ".ini", false, nullptr),
              std::vector<std::string>{file});

    const std::string copy = JoinPath(dir, "копия файла.ini");
    ASSERT_TRUE(CopyFileOverwrite(file, copy));
    EXPECT_TRUE(CanWriteFile(copy));
    const std::string moved = JoinPath(dir, "перенесён.ini");
    ASSERT_TRUE(MoveFileOver(copy, moved));
    EXPECT_FALSE(FileExists(copy));
    // Writing shorter content over an existing file must leave exactly the new size, not old bytes
    // past its end.
    ASSERT_TRUE(WriteFileAtomic(moved, std::string("новое")));
    EXPECT_EQ(FileSize(moved), std::string("новое").size());
    EXPECT_TRUE(DeleteFileAt(moved));
    EXPECT_TRUE(RemoveDirectoryTree(dir));
    EXPECT_FALSE(DirectoryExists(dir));
}

TEST_P(WidePath, StreamsPositionalReadsAndIniFiles) {
    // Opened in binary mode, so the "\r\n" reaches the file unchanged and IniFile has to handle
    // it.
    std::FILE* out = OpenFileStream(file, "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("[Общие]\r\nПуть=", out);
    std::fputs(dir.c_str(), out);
    std::fclose(out);

    {
        // The scope closes the positional reader before IniFile saves over the same file.
        PositionalFile positional(file);
        ASSERT_TRUE(positional.IsOpen());
        char head[8] = {};
        EXPECT_EQ(positional.ReadAt(0, head, 1), 1);
        EXPECT_EQ(head[0], '[');
    }

    IniFile ini(file);
    EXPECT_TRUE(ini.Loaded());
    EXPECT_EQ(ini.ReadString("Общие", "Путь", ""), dir);
    ini.WriteString("Общие", "Имя", GetParam());
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(IniFile(file).ReadString("Общие", "Имя", ""), GetParam());

    const std::string nested = JoinPath(dir, "вложенная папка/ещё одна");
    std::string message;
    EXPECT_TRUE(CreateDirectoryPath(nested, message)) << message;
    EXPECT_TRUE(DirectoryExists(nested));
}

// Tests are named by index because the parameter values are not valid test names.
INSTANTIATE_TEST_SUITE_P(Names, WidePath, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return "Name" + std::to_string(info.index);
                         });

}  // namespace
