// The database writers: what they write opens and reads back the same.
#include <gtest/gtest.h>

#include "model/configdb/config_db.h"
#include "model/configdb/db_writer.h"
#include "model/configdb_fixture.h"
#include "support/directory_names.h"

using Names = std::vector<std::string>;

TEST(DbWriter, NamesOutsideAsciiAndNamesLeavingTheDirectory) {
    TempDir tmp;
    std::vector<DbFileContent> files{
        {"Старые/ALG/0001.alg", {1, 2, 3}}, {"MOD/0002.mod", {}}, {"TASK/0003.tsk", {4}}};
    std::string error;
    ASSERT_TRUE(WriteDbZip(tmp / "db.zip", files, error)) << error;
    tKesh_BDZemra_forBDD7 db;
    // Kind 0 opens the zip. A directory name outside ASCII comes back in listings unchanged, and
    // an empty file gives a stream of size 0.
    ASSERT_TRUE(db.Open(0, tmp / "db.zip"));
    EXPECT_EQ(db.ListKind(dfkAlgorithm), (Names{"Старые/ALG/0001.alg"}));
    EXPECT_EQ(db.GetStream("0002.mod")->Size(), 0u);

    files.push_back({"../escape/0004.alg", {5}});
    // A name climbing out with ".." is refused by both writers. The error quotes the name, and
    // nothing but db.zip is left in the directory.
    EXPECT_FALSE(WriteDbZip(tmp / "bad.zip", files, error));
    EXPECT_FALSE(WriteDbDirectory(tmp / "bad", files, error));
    EXPECT_EQ(error, "недопустимое имя файла \"../escape/0004.alg\"");
    EXPECT_EQ(DirectoryNames(tmp.Path()), (Names{"db.zip"}));
}
