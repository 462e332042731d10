// Links and special files in a configuration database directory: the parts of the walk only
// POSIX file systems let a test make (a named pipe, links without special rights).
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "model/configdb/config_db.h"
#include "model/configdb_fixture.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

class DirDbLinks : public ::testing::Test {
  protected:
    TempDir tmp;
    tKesh_BDZemra_forBDD7 db;
};

}  // namespace

TEST_F(DirDbLinks, LinkLoopsAndSpecialFilesAreNotFollowed) {
    std::string root = WriteTree(tmp, "db", SmallDbFiles());
    fs::create_directory_symlink("..", root + "/ALG/up");
    fs::create_directory_symlink(root, root + "/MOD/loop");
    ASSERT_EQ(mkfifo((root + "/ALG/0005.alg").c_str(), 0644), 0);
    fs::create_symlink(root + "/ALG/0002.alg", root + "/ALG/0006.alg");  // a file link counts
    fs::create_symlink(root + "/ALG/none", root + "/ALG/0007.alg");

    ASSERT_TRUE(db.Open(1, tmp / "db"));
    EXPECT_EQ(db.DbFileCount(), 6u);
    EXPECT_EQ(db.GetStream("0005.alg"), nullptr);
    EXPECT_EQ(db.ListKind(dfkAlgorithm), (Names{"ALG/0002.alg", "ALG/0006.alg", "ALG/01a4.alg"}));
    EXPECT_TRUE(db.LoadProblems().empty());
}
