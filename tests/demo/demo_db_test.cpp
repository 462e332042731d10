// The demo database: its directory and its zip archive open and read back the same.
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "demo/demo_db.h"
#include "model/configdb/config_db.h"
#include "support/directory_names.h"
#include "support/temp_dir.h"

namespace {

using Names = std::vector<std::string>;

// Takes the list by value and returns it sorted, so the directory's and the archive's lists
// compare equal whatever order each gives its names in.
Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(DemoConfigDb, DirectoryAndArchiveHoldTheSameDatabase) {
    TempDir tmp;
    DemoConfigDbWritten written;
    std::string error;
    ASSERT_TRUE(WriteDemoConfigDb(tmp.Path(), written, error)) << error;
    // Written twice: files are replaced and no temporary file stays behind.
    ASSERT_TRUE(WriteDemoConfigDb(tmp.Path(), written, error)) << error;
    EXPECT_EQ(DirectoryNames(tmp.Path()), (Names{"BD-Zemra", "BD-Zemra.zip"}));
    EXPECT_EQ(written.directory, tmp / "BD-Zemra");
    EXPECT_EQ(written.zip, tmp / "BD-Zemra.zip");
    // Runs the system unzip to test the archive, so unzip must be on the path; a zero exit status
    // means the archive tested without errors.
    EXPECT_EQ(std::system(("unzip -tqq '" + written.zip + "'").c_str()), 0);

    tKesh_BDZemra_forBDD7 dir, zip;
    ASSERT_TRUE(dir.Open(1, written.directory));
    ASSERT_TRUE(zip.Open(0, written.zip));
    EXPECT_EQ(dir.DbFileCount(), written.fileCount - 1);  // all but version.txt
    EXPECT_EQ(zip.DbFileCount(), dir.DbFileCount());
    EXPECT_EQ(zip.GetVersion(), dir.GetVersion());
    EXPECT_FALSE(dir.GetVersion().empty());
    // Every file kind must hold at least one file, with the same names in both forms and the same
    // stream bytes for each name.
    for (int kind = 0; kind < kDbFileKindCount; ++kind) {
        Names names = Sorted(dir.ListKind(kind));
        EXPECT_FALSE(names.empty());
        EXPECT_EQ(Sorted(zip.ListKind(kind)), names);
        for (const std::string& name : names)
            EXPECT_EQ(zip.GetStream(name)->Data(), dir.GetStream(name)->Data()) << name;
    }
}
