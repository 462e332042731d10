// FindFilesRecursive (order, filters, stop flag, time limit, links) and CreateDirectoryPath.
#include "platform/file_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "platform/event_pump.h"
#include "platform/files.h"
#include "support/system_features.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using Paths = std::vector<std::string>;

// Clears the stop flag and the event pump before and after each test.
class FileSearch : public ::testing::Test {
  protected:
    // SearchAborted is shared by every search; clearing it keeps a stop in one test out of the
    // next.
    void SetUp() override { SearchAborted = false; }
    void TearDown() override {
        // Pumps installed by tests capture their locals by reference, so the pump is removed
        // before those locals go away.
        SetEventPump(nullptr);
        SearchAborted = false;
    }
    // The paths relative to the temporary directory, for readable expectations.
    Paths Relative(const Paths& paths) const {
        // Drops the directory and one separator, so every path must start with dir.Path() followed
        // by a separator.
        Paths r;
        for (const auto& p : paths)
            r.push_back(p.substr(dir.Path().size() + 1));
        return r;
    }
    TempDir dir;
};

}  // namespace

// The walk is breadth-first. The root's files come first in name order, then each subdirectory's
// files in name order (empty, m, z), and m/deep only on the next level. ".INI" matches ".ini" and
// ".Ini"; c.txt and m/noext have other or no extensions.
TEST_F(FileSearch, BreadthFirstInNameOrderWithExtensionIgnoringCase) {
    dir.WriteFile("b.ini", "");
    dir.WriteFile("a.INI", "");
    dir.WriteFile("c.txt", "");
    dir.WriteFile("z/1.ini", "");
    dir.WriteFile("m/deep/x.ini", "");
    dir.WriteFile("m/2.Ini", "");
    dir.WriteFile("m/noext", "");
    dir.MakeDir("empty");
    EXPECT_EQ(Relative(FindFilesRecursive(dir.Path(), ".INI", false, nullptr)),
              (Paths{"a.INI", "b.ini", "m/2.Ini", "z/1.ini", "m/deep/x.ini"}));
    // An empty extension keeps every file. The root's trailing slash is not doubled in the
    // results, as the +1 in Relative needs.
    EXPECT_EQ(Relative(FindFilesRecursive(dir.Path() + "/", "", false, nullptr)),
              (Paths{"a.INI", "b.ini", "c.txt", "m/2.Ini", "m/noext", "z/1.ini", "m/deep/x.ini"}));
    // A walk that runs to its end leaves the stop flag clear.
    EXPECT_FALSE(SearchAborted);
}

TEST_F(FileSearch, MissingDirectoryGivesNothing) {
    EXPECT_TRUE(FindFilesRecursive(dir / "absent", "", false, nullptr).empty());
    EXPECT_TRUE(FindFilesRecursive("", "", false, nullptr).empty());
}

// The filter is called once per directory, in walk order, with that directory's files only, as
// full paths in name order. The list it leaves is what the search keeps, less any duplicate.
TEST_F(FileSearch, FilterSeesEachDirectoryAndDuplicatesAreDropped) {
    dir.WriteFile("r.ini", "");
    dir.WriteFile("r.txt", "");
    dir.WriteFile("s1/a.ini", "");
    dir.WriteFile("s1/b.txt", "");
    dir.WriteFile("s2/c.ini", "");
    std::vector<Paths> seen;
    auto filter = [&](Paths& files, bool stopAtFirst) {
        EXPECT_FALSE(stopAtFirst);
        seen.push_back(Relative(files));
        // ExtractFileExt includes the dot, so only ".ini" files stay.
        std::erase_if(files, [](const std::string& f) { return ExtractFileExt(f) != ".ini"; });
        if (!files.empty())
            files.push_back(files.front());  // a duplicate the search must drop
        return !files.empty();
    };
    EXPECT_EQ(Relative(FindFilesRecursive(dir.Path(), "", false, filter)),
              (Paths{"r.ini", "s1/a.ini", "s2/c.ini"}));
    EXPECT_EQ(seen,
              (std::vector<Paths>{{"r.ini", "r.txt"}, {"s1/a.ini", "s1/b.txt"}, {"s2/c.ini"}}));
}

// With stopAtFirst, the filter raises SearchAborted at the first directory with a match. The root
// and a/ have none; b/ has two and both are kept. c/ and a/deeper are never visited.
TEST_F(FileSearch, StopAtFirstEndsAtTheFirstDirectoryWithAMatch) {
    dir.WriteFile("root.txt", "");
    dir.WriteFile("a/none.txt", "");
    dir.WriteFile("b/hit1.ini", "");
    dir.WriteFile("b/hit2.ini", "");
    dir.WriteFile("c/later.ini", "");
    dir.WriteFile("c/x.txt", "");
    dir.WriteFile("a/deeper/later.ini", "");
    Paths visited;
    auto firstIni = [&](Paths& files, bool stopAtFirst) {
        EXPECT_TRUE(stopAtFirst);
        // The directory part of the first file keeps its trailing separator, so the root shows as
        // "" after Relative.
        visited.push_back(Relative({ExtractFilePath(files.at(0))}).front());
        std::erase_if(files, [](const std::string& f) { return ExtractFileExt(f) != ".ini"; });
        if (!files.empty() && stopAtFirst)
            SearchAborted = true;
        return !files.empty();
    };
    EXPECT_EQ(Relative(FindFilesRecursive(dir.Path(), "", true, firstIni)),
              (Paths{"b/hit1.ini", "b/hit2.ini"}));
    EXPECT_TRUE(SearchAborted);
    EXPECT_EQ(visited, (Paths{"", "a/", "b/"}));
}

TEST_F(FileSearch, SymlinkedDirectoriesAreNotFollowed) {
    // Skips the test where the system cannot create symbolic links.
    SKIP_WITHOUT_SYMBOLIC_LINKS();
    dir.WriteFile("top.ini", "");
    dir.WriteFile("a/in-a.ini", "");
    // Links back to the root and to a itself would loop without end if they were followed.
    fs::create_directory_symlink(dir.Path(), dir / "a/loop-to-root");
    fs::create_directory_symlink(dir / "a", dir / "a/loop-to-self");
    fs::create_symlink(dir / "top.ini", dir / "a/file-link.ini");
    fs::create_symlink(dir / "missing.ini", dir / "a/broken.ini");
    // A link to a file is listed like a file, in name order; the broken link gives nothing.
    EXPECT_EQ(Relative(FindFilesRecursive(dir.Path(), ".ini", false, nullptr)),
              (Paths{"top.ini", "a/file-link.ini", "a/in-a.ini"}));
}

TEST_F(FileSearch, DirectoryThatCannotBeListedIsSkipped) {
    dir.WriteFile("a/1.ini", "");
    dir.WriteFile("b/2.ini", "");
    dir.WriteFile("c/3.ini", "");
    // b disappears after the root was listed, before the walk reaches it.
    auto removeB = [&](Paths& files, bool) {
        RemoveDirectoryTree(dir / "b");
        return !files.empty();
    };
    // The walk cannot list b any more and goes on with c.
    EXPECT_EQ(Relative(FindFilesRecursive(dir.Path(), "", false, removeB)),
              (Paths{"a/1.ini", "c/3.ini"}));
}

TEST_F(FileSearch, EventsArePumpedAroundEachDirectoryAndTheUserCanStop) {
    for (const char* d : {"d1", "d2", "d3", "d4"})
        dir.WriteFile(std::string(d) + "/f", "");
    int pumped = 0;
    SetEventPump([&] { ++pumped; });
    EXPECT_EQ(FindFilesRecursive(dir.Path(), "", false, nullptr).size(), 4u);
    EXPECT_EQ(pumped, 2 * 5);  // the root and four subdirectories

    // A stop button pressed while the second subdirectory is searched.
    pumped = 0;
    // There are two calls per directory: calls 1–2 are the root's and 3–4 are d1's. The fifth call
    // is the first for d2, so d2's file still comes back, while d3 and d4 are never read.
    SetEventPump([&] {
        if (++pumped == 5)
            SearchAborted = true;
    });
    EXPECT_EQ(Relative(FindFilesRecursive(dir.Path(), "", false, nullptr)),
              (Paths{"d1/f", "d2/f"}));
}

TEST_F(FileSearch, TimeLimitSetsTheStopFlagAndEndsTheWalk) {
    dir.WriteFile("r", "");
    for (const char* d : {"d1", "d2", "d3"})
        dir.WriteFile(std::string(d) + "/f", "");
    // Each pump call takes 2 ms against a 1 ms limit. The walk still returns the root's file and
    // d1's, then stops and raises the flag, so d2 and d3 are left out.
    SetEventPump([] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
    EXPECT_EQ(
        Relative(FindFilesRecursive(dir.Path(), "", false, nullptr, std::chrono::milliseconds(1))),
        (Paths{"r", "d1/f"}));
    EXPECT_TRUE(SearchAborted);
}

TEST_F(FileSearch, LargeTreeIsListedCompletelyInOrder) {
    Paths expected;
    // The numbers start at 100 and 1000 so that name order equals numeric order; dir2 would sort
    // after dir10.
    for (int d = 0; d < 30; ++d) {
        const std::string sub = "dir" + std::to_string(100 + d);
        for (int f = 0; f < 60; ++f) {
            const std::string name = sub + "/f" + std::to_string(1000 + f) + ".dat";
            dir.WriteFile(name, "");
            expected.push_back(name);
        }
        for (int f = 0; f < 40; ++f)
            dir.WriteFile(sub + "/nested/g" + std::to_string(1000 + f) + ".dat", "");
    }
    // All 1800 first-level files come before any of the 1200 nested ones, because the walk
    // finishes each level first.
    for (int d = 0; d < 30; ++d)
        for (int f = 0; f < 40; ++f)
            expected.push_back("dir" + std::to_string(100 + d) + "/nested/g" +
                               std::to_string(1000 + f) + ".dat");
    // The one-hour limit does not stop this walk, so only order and completeness are tested.
    EXPECT_EQ(
        Relative(FindFilesRecursive(dir.Path(), ".DAT", false, nullptr, std::chrono::hours(1))),
        expected);
    EXPECT_FALSE(SearchAborted);
}

TEST(CreateDirectoryPath, CreatesTheMissingPartsAndEmptiesTheMessage) {
    TempDir dir;
    dir.MakeDir("a");
    std::string message = "prefix";
    // a exists already, so only b and c are created; on success the message is emptied rather than
    // kept.
    EXPECT_TRUE(CreateDirectoryPath(dir / "a/b/c", message));
    EXPECT_TRUE(DirectoryExists(dir / "a/b/c"));
    EXPECT_EQ(message, "");

    message = "prefix";
    EXPECT_TRUE(CreateDirectoryPath(dir / "a/b/c", message));  // already there
    EXPECT_EQ(message, "");
    // A doubled separator and a trailing one are both accepted.
    EXPECT_TRUE(CreateDirectoryPath(dir / "x//y/", message));
    EXPECT_TRUE(DirectoryExists(dir / "x/y"));
}

TEST(CreateDirectoryPath, RelativePathIsCreatedFromTheWorkingDirectory) {
    TempDir dir;
    const fs::path previous = fs::current_path();
    // The working directory is changed only around the call and is restored before any expectation
    // and before TempDir is destroyed.
    fs::current_path(dir.Path());
    std::string message;
    const bool ok = CreateDirectoryPath("r1/r2", message);
    fs::current_path(previous);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(DirectoryExists(dir / "r1/r2"));
}

TEST(CreateDirectoryPath, FailuresAppendTheirMessage) {
    TempDir dir;
    const std::string file = dir.WriteFile("file.txt", "x");
    std::string message = "Ошибка";
    // A failure appends ": " and a reason to what the message held.
    EXPECT_FALSE(CreateDirectoryPath("", message));
    EXPECT_EQ(message, "Ошибка: не указан путь к каталогу");

    message = "";
    // Only the first part that cannot be created is named, here file/sub under the plain file;
    // nothing deeper is tried.
    EXPECT_FALSE(CreateDirectoryPath(file + "/sub/deeper", message));
    EXPECT_EQ(message, ": невозможно создать каталог \"" + file + "/sub\"");
    EXPECT_FALSE(DirectoryExists(file + "/sub"));

    // With or without a trailing slash, the message names the file itself.
    for (const std::string& path : {file, file + "/"}) {  // a file is not a directory
        message = "M";
        EXPECT_FALSE(CreateDirectoryPath(path, message));
        EXPECT_EQ(message, "M: невозможно создать каталог \"" + file + "\"");
    }
}
