// The configuration database kept as a directory: opening, detection, streams, loading.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "model/configdb/config_db.h"
#include "model/configdb/tree_walk.h"
#include "model/configdb_fixture.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

class DirDb : public ::testing::Test {
  protected:
    TempDir tmp;
    tKesh_BDZemra_forBDD7 db;
};

}  // namespace

// The database sits two levels below the requested directory, beside a decoy top/other that holds
// only ALG. The test expects Open to settle on top/a/b, to overwrite the error text with an empty
// string, and to count five files and read the version, yet to hold no entries until something
// asks for them.
TEST_F(DirDb, FindsDatabaseInGrandchildWithoutLoadingIt) {
    std::string root = WriteTree(tmp, "top/a/b", SmallDbFiles());
    tmp.MakeDir("top/other/ALG");
    std::string error = "old";
    ASSERT_TRUE(db.Open(1, tmp / "top", &error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(db.DbKind(), 1);
    EXPECT_EQ(db.DbPath(), root);
    EXPECT_EQ(db.RequestedPath(), tmp / "top");
    EXPECT_EQ(db.DbFileCount(), 5u);
    EXPECT_EQ(db.GetVersion(), "2.14\r\n");  // the line break is kept
    EXPECT_EQ(db.EntryCount(), 0u);
    EXPECT_FALSE(db.DbLoaded());
}

TEST_F(DirDb, MissingDirectoryAndTreeWithoutDatabaseStayClosed) {
    std::string error;
    EXPECT_FALSE(db.Open(1, tmp / "nowhere", &error));
    // Only a directory that does not exist gets a message. The next call expects the error string
    // emptied again even though it fails, so Open resets the text on every call.
    EXPECT_EQ(error, "Не найден каталог BD-Zemra");

    tmp.MakeDir("partial/ALG");
    tmp.MakeDir("partial/MOD");
    // A plain file named task stands where a directory would be, so the tree has ALG and MOD but
    // is not taken for a database.
    tmp.WriteFile("partial/task", "a file, not a directory");
    EXPECT_FALSE(db.Open(1, tmp / "partial", &error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(db.DbOpened());
    EXPECT_EQ(db.DbFileCount(), 0u);

    // An unknown kind changes nothing.
    EXPECT_FALSE(db.Open(2, tmp / "x", &error));
    // RequestedPath still shows the partial tree from the failed call before, so an unknown kind
    // leaves even the requested path as it was.
    EXPECT_EQ(db.RequestedPath(), tmp / "partial");
}

TEST_F(DirDb, GetStreamFindsByFileNameInAnyCaseAndCachesIt) {
    WriteTree(tmp, "db", SmallDbFiles());
    ASSERT_TRUE(db.Open(1, tmp / "db"));

    // Lookup goes by file name alone with case ignored. Here "01A4.ALG" finds the file spelled
    // ALG/01a4.alg, and that path, relative to the root and in its on-disk spelling, is what
    // FindEntry gives for any path ending in that name.
    MemoryStream* s = db.GetStream("01A4.ALG");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(StreamText(s), "algorithm 01A4");
    EXPECT_EQ(db.EntryCount(), 1u);
    EXPECT_EQ(db.FindEntry("c:\\somewhere\\01A4.alg"), "ALG/01a4.alg");

    // Cached: the same stream, back at its start, whatever directory the name carries.
    EXPECT_EQ(db.GetStream(tmp / "db/MOD/01a4.alg"), s);
    // The cached stream is expected back at position 0 on each hit, so callers may read it from
    // the start without seeking.
    EXPECT_EQ(s->Position(), 0u);
    EXPECT_EQ(db.EntryCount(), 1u);

    EXPECT_EQ(StreamText(db.GetStream("0003.tsk")), "nested task queue 0003");
    EXPECT_EQ(db.GetStream("ffff.alg"), nullptr);
    EXPECT_TRUE(db.HasFile("07a1.MOD"));
    EXPECT_FALSE(db.HasFile("0000.mod"));
    // A name the database does not have is handed back unchanged rather than as an empty string.
    EXPECT_EQ(db.FindEntry("0000.mod"), "0000.mod");
}

TEST_F(DirDb, LookupsBeforeTheLoadSeeFilesThatCameAfterTheFirstLookup) {
    WriteTree(tmp, "db", SmallDbFiles());
    ASSERT_TRUE(db.Open(1, tmp / "db"));
    ASSERT_NE(db.GetStream("01a4.alg"), nullptr);
    // Before the full load a miss is not remembered: the file written next, in a new subdirectory,
    // is found by the very next lookup.
    EXPECT_EQ(db.GetStream("0bcd.alg"), nullptr);

    tmp.WriteFile("db/ALG/new/0BCD.ALG", "algorithm 0BCD");
    EXPECT_EQ(StreamText(db.GetStream("0bcd.alg")), "algorithm 0BCD");
    EXPECT_EQ(db.FindEntry("0bcd.alg"), "ALG/new/0BCD.ALG");
}

TEST_F(DirDb, ListKindLoadsTheWholeDatabaseOnce) {
    WriteTree(tmp, "db", SmallDbFiles());
    ASSERT_TRUE(db.Open(1, tmp / "db"));
    MemoryStream* early = db.GetStream("07a1.mod");
    ASSERT_NE(early, nullptr);
    db.GetStream("version.txt");  // a cached non-database file must not pass for a load

    // Asking for a list loads every database file. Paths come relative to the root in their
    // on-disk spelling and in the order shown.
    EXPECT_EQ(db.ListKind(dfkAlgorithm), (Names{"ALG/0002.alg", "ALG/01a4.alg"}));
    EXPECT_TRUE(db.DbLoaded());
    // Five entries, equal to DbFileCount: the version.txt cached just before does not add to the
    // count.
    EXPECT_EQ(db.EntryCount(), 5u);
    EXPECT_EQ(db.DbFileCount(), 5u);
    EXPECT_EQ(db.ListKind(dfkModule), (Names{"MOD/07A1.mod"}));
    EXPECT_EQ(db.ListKind(dfkTaskQueue), (Names{"TASK/07a1.tsk", "TASK/old/0003.tsk"}));
    EXPECT_TRUE(db.ListKind(7).empty());

    // Served from memory now: deleting the files changes nothing.
    fs::remove_all(tmp / "db/ALG");
    // After the load, both the list and the streams come from memory, so removing ALG on disk
    // changes neither.
    EXPECT_EQ(db.ListKind(dfkAlgorithm).size(), 2u);
    EXPECT_EQ(StreamText(db.GetStream("0002.ALG")), "algorithm 0002");
}

TEST_F(DirDb, ReopeningTheLoadedDatabaseKeepsItsContents) {
    WriteTree(tmp, "db", SmallDbFiles());
    WriteTree(tmp, "other", SmallDbFiles());
    ASSERT_TRUE(db.Open(1, tmp / "db"));
    db.ListKind(dfkAlgorithm);
    ASSERT_TRUE(db.DbLoaded());

    // The same place again (given as its parent, detected to the same root): nothing reloads.
    ASSERT_TRUE(db.Open(1, tmp.Path()));
    EXPECT_EQ(db.DbPath(), tmp / "db");
    EXPECT_TRUE(db.DbLoaded());
    EXPECT_EQ(db.EntryCount(), db.DbFileCount());

    // Another database, or the same one only partly loaded, starts empty.
    ASSERT_TRUE(db.Open(1, tmp / "other"));
    EXPECT_FALSE(db.DbLoaded());
    EXPECT_EQ(db.EntryCount(), 0u);
    // After a single lookup, reopening the same root still starts with zero entries: only a fully
    // loaded database keeps its contents across Open.
    db.GetStream("07a1.mod");
    ASSERT_TRUE(db.Open(1, tmp / "other"));
    EXPECT_EQ(db.EntryCount(), 0u);
}

TEST_F(DirDb, ListKindOfClosedDatabaseIsEmpty) {
    // The fixture's database was never opened, so every query answers empty or null and Reload
    // fails.
    EXPECT_TRUE(db.ListKind(dfkAlgorithm).empty());
    EXPECT_EQ(db.GetStream("0001.alg"), nullptr);
    EXPECT_FALSE(db.Reload());
}

TEST_F(DirDb, LoadFilesLoadsAllNamesOrNothing) {
    WriteTree(tmp, "db", SmallDbFiles());
    tmp.WriteFile("outside/ALG/0009.alg", "outside the database");
    ASSERT_TRUE(db.Open(1, tmp / "db"));

    EXPECT_TRUE(db.LoadFiles({"0002.alg", "07A1.mod"}));
    EXPECT_EQ(db.EntryCount(), 2u);
    EXPECT_EQ(db.FindEntry("07a1.mod"), "MOD/07A1.mod");

    // One unknown name fails the whole call and clears the entries, including 0002.alg, which
    // loaded before.
    EXPECT_FALSE(db.LoadFiles({"0002.alg", "ffff.alg"}));
    EXPECT_EQ(db.EntryCount(), 0u);
    // A relative path climbing out of the root and an absolute path outside it are both refused,
    // though the file exists.
    EXPECT_FALSE(db.LoadFiles({"../outside/ALG/0009.alg"}));
    EXPECT_FALSE(db.LoadFiles({tmp / "outside/ALG/0009.alg"}));
    EXPECT_EQ(db.EntryCount(), 0u);
}

TEST_F(DirDb, MissingNamesReportsNamesTheDatabaseLacks) {
    WriteTree(tmp, "db", SmallDbFiles());
    ASSERT_TRUE(db.Open(1, tmp / "db"));
    // The vector is appended to, not replaced. The missing names are added in input order and with
    // their original case, and the call loads the whole database.
    Names missing{"earlier"};
    db.MissingNames({"01A4.ALG", "FFFF.ALG", "0002.ALG", "0001.ALG"}, missing);
    EXPECT_EQ(missing, (Names{"earlier", "FFFF.ALG", "0001.ALG"}));
    EXPECT_TRUE(db.DbLoaded());
}

TEST_F(DirDb, OpenFromFileTriesFiveParentsAtMost) {
    std::string root = WriteTree(tmp, "db", SmallDbFiles());
    std::string five = tmp.WriteFile("db/1/2/3/4/5/0001.mod", "");
    std::string six = tmp.WriteFile("db/1/2/3/4/5/6/0001.mod", "");
    std::string report = tmp.WriteFile("db/1/report.ini", "");

    // The file five directories below the root finds it; the one six below does not.
    EXPECT_FALSE(db.OpenFromFile(six));
    // report.ini is refused although the root is only two levels up.
    EXPECT_FALSE(db.OpenFromFile(report));
    EXPECT_TRUE(db.OpenFromFile(five));
    EXPECT_EQ(db.DbPath(), root);
}

TEST_F(DirDb, OpenPathWithoutZipBesideItOpensTheDirectory) {
    WriteTree(tmp, "db", SmallDbFiles());
    ASSERT_TRUE(db.OpenPath(tmp / "db"));
    EXPECT_EQ(db.DbKind(), 1);
}

TEST_F(DirDb, DbFileNamesAndWritability) {
    std::string root = WriteTree(tmp, "db", SmallDbFiles());
    ASSERT_TRUE(db.Open(1, root));
    struct Case {
        std::string name;
        bool dbFileName;
    } names[] = {
        {"07A1", true},
        {"07A1.tsk", true},
        {"07A1_0001.tsk", false},
        {root + "/TASK/07A1.tsk", true},
        {tmp / "modules/07A1.tsk", false},  // absolute and not inside the database
    };
    // A bare base name counts, while a base name with a _0001 suffix does not. A full path counts
    // only when it lies inside the database root.
    for (const Case& c : names)
        EXPECT_EQ(db.IsDbFileName(c.name), c.dbFileName) << c.name;

    // An open directory database may be written into.
    EXPECT_TRUE(db.IsWritable(root + "/TASK/07A1.tsk"));

    // A closed one may not, under the path that was asked for.
    ASSERT_FALSE(db.Open(1, tmp / "gone"));
    // After the failed open, database-named files under the requested path stay unwritable. Other
    // names, and the root opened before, become writable.
    EXPECT_FALSE(db.IsWritable(tmp / "gone/TASK/07A1.tsk"));
    EXPECT_TRUE(db.IsWritable(tmp / "gone/TASK/07A1_0001.tsk"));
    EXPECT_TRUE(db.IsWritable(root + "/TASK/07A1.tsk"));
}

TEST_F(DirDb, ResolveNameAndBaseName) {
    // The kind's extension is added only when the name has none; a directory part and an existing
    // extension are kept as written, case included.
    EXPECT_EQ(tKesh_BDZemra_forBDD7::ResolveName("01A4", dfkAlgorithm), "01A4.alg");
    EXPECT_EQ(tKesh_BDZemra_forBDD7::ResolveName("dir/07A1", dfkTaskQueue), "dir/07A1.tsk");
    EXPECT_EQ(tKesh_BDZemra_forBDD7::ResolveName("07A1.MOD", dfkModule), "07A1.MOD");
    // Directories are dropped even when one contains a dot, and then the extension goes too.
    EXPECT_EQ(tKesh_BDZemra_forBDD7::BaseName("/x/y.z/07A1.mod"), "07A1");
}

TEST_F(DirDb, OpenFileStreamReadsAnyExistingFile) {
    // A static helper that reads any existing file, in or out of a database, and returns an owning
    // pointer. It gives null both for a missing path and for a directory.
    auto s = tKesh_BDZemra_forBDD7::OpenFileStream(tmp.WriteFile("m/07A1_0001.tsk", "saved"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(StreamText(s.get()), "saved");
    EXPECT_EQ(tKesh_BDZemra_forBDD7::OpenFileStream(tmp / "m/none.tsk"), nullptr);
    EXPECT_EQ(tKesh_BDZemra_forBDD7::OpenFileStream(tmp / "m"), nullptr);
}

TEST(ConfigDbInstance, MadeOnFirstUseAndDestroyed) {
    // Destroys any instance left by earlier tests so that creation on first use is observed.
    DestroyConfigDb();
    EXPECT_FALSE(ConfigDbExists());
    tKesh_BDZemra_forBDD7& db = ConfigDb();
    EXPECT_TRUE(ConfigDbExists());
    EXPECT_FALSE(db.DbOpened());
    EXPECT_EQ(db.DbKind(), 1);
    EXPECT_EQ(&ConfigDb(), &db);
    DestroyConfigDb();
    EXPECT_FALSE(ConfigDbExists());
}

// Bad input: none of it may crash or hang, and what is sound must still load.

TEST_F(DirDb, OversizedFileIsSkippedWithAMessage) {
    std::string root = WriteTree(tmp, "db", SmallDbFiles());
    // (16u << 20) + 1 is 16777217 bytes, one byte over 16 MB.
    fs::resize_file(tmp.WriteFile("db/ALG/0008.alg", ""), (16u << 20) + 1);
    ASSERT_TRUE(db.Open(1, root));
    // The oversized file still counts before the load: five database files plus 0008.alg make 6.
    EXPECT_EQ(db.DbFileCount(), 6u);

    EXPECT_EQ(db.GetStream("0008.alg"), nullptr);
    // The message names the file by its path relative to the root.
    EXPECT_EQ(db.LoadProblems(), (Names{"Файл \"ALG/0008.alg\" больше 16 МБ, пропущен"}));
    EXPECT_EQ(db.ListKind(dfkAlgorithm), (Names{"ALG/0002.alg", "ALG/01a4.alg"}));
    EXPECT_EQ(db.LoadProblems().size(), 1u);  // the same message is not repeated
    // After the load the count is what was loaded, so the database reads as loaded.
    EXPECT_EQ(db.DbFileCount(), db.EntryCount());
}

TEST_F(DirDb, ThousandsOfEntriesLoad) {
    std::string root = WriteTree(tmp, "db", SmallDbFiles());
    // Forty directories of fifty algorithms each. Each directory also gets an empty nested pair
    // that the walk must pass through without finding anything.
    for (int d = 0; d < 40; ++d) {
        std::string dir = root + "/ALG/g" + std::to_string(d);
        fs::create_directories(dir + "/empty/deeper");
        for (int f = 0; f < 50; ++f) {
            char name[16];
            std::snprintf(name, sizeof name, "/%04x.alg", d * 50 + f + 0x1000);
            std::ofstream(dir + name) << "algorithm";
        }
    }
    ASSERT_TRUE(db.Open(1, root));
    // 40 * 50 = 2000 generated files plus the fixture's five give 2005; the algorithm count adds
    // its two to the 2000.
    EXPECT_EQ(db.DbFileCount(), 2005u);
    EXPECT_EQ(db.ListKind(dfkAlgorithm).size(), 2002u);
    EXPECT_NE(db.GetStream("17CF.ALG"), nullptr);
}

TEST_F(DirDb, WalkGivesUpAfterTheDirectoryLimit) {
    for (int i = 0; i < 4; ++i)
        tmp.MakeDir("tree/" + std::to_string(i) + "/sub");
    Names seen;
    // Records each directory relative to the root; returning true asks the walk to go on.
    auto visit = [&](const std::string& dir, const TreeLevel&) {
        seen.push_back(dir);
        return true;
    };
    // With a limit of three, the walk visits the root, "0" and "1", then stops and returns false.
    EXPECT_FALSE(WalkTreeBreadthFirst(tmp / "tree", visit, 3));
    EXPECT_EQ(seen, (Names{"", "0", "1"}));  // breadth-first: a level before the next
    seen.clear();
    // Nine covers the root, its four children and their four subs; breadth-first order puts 3/sub
    // last.
    EXPECT_TRUE(WalkTreeBreadthFirst(tmp / "tree", visit, 9));
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen.back(), "3/sub");
}

TEST_F(DirDb, CyrillicAndReadOnlyPaths) {
    std::string root = WriteTree(tmp, "Базы данных/БД-Земра", SmallDbFiles());
    // Write bits come off everything below the root, and then off the root itself. Opening and
    // reading must then work without any write access.
    for (auto& p : fs::recursive_directory_iterator(root))
        fs::permissions(p.path(), fs::perms::owner_write | fs::perms::group_write,
                        fs::perm_options::remove);
    fs::permissions(root, fs::perms::owner_write, fs::perm_options::remove);

    ASSERT_TRUE(db.OpenPath(root));
    EXPECT_EQ(db.DbPath(), root);
    EXPECT_EQ(StreamText(db.GetStream("07a1.tsk")), "task queue 07A1");
    EXPECT_EQ(db.ListKind(dfkTaskQueue).size(), 2u);
}
