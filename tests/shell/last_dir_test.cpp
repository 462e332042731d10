// Emptying the scratch directory.
#include "shell/last_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "shell/program_state.h"
#include "support/system_features.h"
#include "support/temp_dir.h"

namespace {

TEST(ClearLastDir, EmptiesTheTreeButKeepsTheDirectoryAndLinkTargets) {
    // The test is skipped where the system cannot make symbolic links.
    SKIP_WITHOUT_SYMBOLIC_LINKS();
    TempDir dir;
    const std::string last = dir.MakeDir("Last");
    dir.WriteFile("Last/00000001.ini", "[Report]\n");
    dir.WriteFile("Last/0001_1234/Reports/00000002.ini", "x");
    const std::string outside = dir.WriteFile("outside/keep.txt", "keep");
    // The link points outside Last, so emptying Last must remove the link without deleting what it
    // points to.
    std::filesystem::create_directory_symlink(dir / "outside", last + "/link");

    Shell().LastDir = last;
    EXPECT_TRUE(ClearLastDir());

    // Last itself survives, its nested folders and the link are gone, and the file behind the link
    // is still there.
    EXPECT_TRUE(DirectoryExists(last));
    EXPECT_TRUE(ListDirectory(last).empty());
    EXPECT_TRUE(FileExists(outside));
}

TEST(ClearLastDir, EmptyOrMissingDirectoryIsLeftAlone) {
    TempDir dir;
    const auto cwd = std::filesystem::current_path();
    // The working directory is the temporary one, so treating an empty LastDir as the current
    // directory would delete survivor.txt.
    std::filesystem::current_path(dir.Path());
    dir.WriteFile("survivor.txt", "x");

    Shell().LastDir = "";
    EXPECT_TRUE(ClearLastDir());
    Shell().LastDir = dir / "missing";
    EXPECT_TRUE(ClearLastDir());

    // The old working directory is restored before the check, so the temporary directory is not
    // left as the current one.
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(FileExists(dir / "survivor.txt"));
}

}  // namespace
