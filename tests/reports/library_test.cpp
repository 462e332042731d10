// Taking reports over from the report library and its index.
#include "reports/library_copy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/queue/tsk_file.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/program_info.h"
#include "reports/library_dir.h"
#include "reports/library_index.h"
#include "reports/module_link.h"
#include "reports_fixture.h"

namespace {

// Builds the bytes of an encoded queue whose header holds the given name, with id in the first
// identifier slot. The module number and IdFlags are fixed, so queues built here differ only by
// name and identifier.
std::string QueueBytes(const std::string& name, uint32_t id) {
    TskFile f;
    f.Header.QueueName = name;
    f.Header.ModuleNumber = 0x07A1;
    f.Header.IdFlags = 15;
    f.Header.IdTable[0] = id;
    const auto bytes = EncodeTskFile(f);
    return std::string(bytes.begin(), bytes.end());
}

// Decodes just the header of a queue file on disk, so tests can check the fields that
// CopyLibraryEntry and SetModuleNumbers rewrite. The file must hold at least TskHeaderSize bytes.
TskHeader QueueHeader(const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    EXPECT_TRUE(bytes && bytes->size() >= TskHeaderSize);
    return DecodeTskHeader(bytes->data());
}

// replib/Reports/00000012.ini and an entry e1 with queue, link file and module report file.
class LibraryTest : public ReportsTest {
  protected:
    // notes.ini has no report number and old/other.ini lies outside the entry's Reports directory.
    // The expected trees in the tests below show that neither of them is copied into a module.
    void SetUp() override {
        ReportsTest::SetUp();
        library_ = work_.MakeDir("replib");
        work_.WriteFile("replib/Reports/00000012.ini", "[Report]\nName=Lib\nColumns=1\n");
        queue_ = work_.WriteFile("replib/e1/lib.tsk", QueueBytes("lib", 0x04030201));
        work_.WriteFile("replib/e1/lib.ini", "[Common]\nVS=0\nZn=0001\nSetn=5\n[Link]\nType=1\n");
        work_.WriteFile("replib/e1/Reports/00000012.ini",
                        "[Report]\nTypeH=1\n[Id_1]\nArchiveH=0101\n");
        work_.WriteFile("replib/e1/Reports/notes.ini", "[Report]\nTypeH=1\n");
        work_.WriteFile("replib/e1/Reports/THead/00000012TabHead.ini", "[Head]\nRows=1\n");
        work_.WriteFile("replib/e1/old/other.ini", "[Common]\nVS=1\n");
    }
    std::string library_;
    std::string queue_;
};

// InstallLibraryReports reads the report numbers of the entry beside the given link file and
// installs library descriptor 12 under LibraryReportNumber(12), 99999988, with its text unchanged.
// It returns how many it installed, here one.
TEST_F(LibraryTest, LibraryNumberTwelveBecomes99999988ForDescriptorAndModuleFile) {
    EXPECT_EQ(InstallLibraryReports(work_ / "replib/e1/lib.ini", library_, reportsDir_), 1);
    EXPECT_EQ(Tree(reportsDir_), std::vector<std::string>{"99999988.ini"});
    EXPECT_EQ(Text(reportsDir_ + "/99999988.ini"), Text(library_ + "/Reports/00000012.ini"));

    std::string entry = queue_;
    // The module directory is named from the hex module number 07A1, the number 0x1234 in hex and
    // a trailing _0. The queue and the link file are renamed after that directory, and entry is
    // rewritten to point at the copied queue.
    ASSERT_TRUE(CopyLibraryEntry(entry, 0x21, 0x1234, "Котельная", 0x07A1, modulesDir_));
    const std::string moduleDir = modulesDir_ + "/07A1_1234_0";
    EXPECT_EQ(Tree(moduleDir), (std::vector<std::string>{"07A1_1234_0.ini", "07A1_1234_0.tsk",
                                                         "Reports/99999988.ini",
                                                         "Reports/THead/99999988TabHead.ini"}));
    EXPECT_EQ(entry, moduleDir + "/07A1_1234_0.tsk");

    // The copied header keeps its identifier table. The queue name is stored in the system code
    // page, so it is converted back to UTF-8 before comparing. The two numbers land in header
    // words 60 and 62.
    const TskHeader header = QueueHeader(entry);
    EXPECT_EQ(SysToUtf8(header.QueueName), "Котельная");
    EXPECT_EQ(header.ModuleWord60, 0x1234);
    EXPECT_EQ(header.NetworkWord62, 0x21);
    EXPECT_EQ(header.IdTable[0], 0x04030201u);
    const IniFile link(moduleDir + "/07A1_1234_0.ini");
    // In the link file, Zn holds the module number as four hex digits (0x1234 gives "1234") and
    // Setn holds the network number as two (0x21 gives "21"). A WayFlash key is added, and the
    // [Link] section is carried over unchanged.
    EXPECT_EQ(link.ReadString("Common", "Zn", ""), "1234");
    EXPECT_EQ(link.ReadString("Common", "Setn", ""), "21");
    EXPECT_TRUE(link.ValueExists("Common", "WayFlash"));
    EXPECT_EQ(link.ReadInteger("Link", "Type", 0), 1);
}

// With -1 as the module number, no numbers are written. The directory takes the entry's own
// directory name e1 plus _0, the files take the queue's base name lib plus _0, entry still points
// at the library queue, and the copied queue is byte-for-byte the original.
TEST_F(LibraryTest, UnknownNumbersNameTheCopyAfterTheEntry) {
    std::string entry = queue_;
    ASSERT_TRUE(CopyLibraryEntry(entry, 1, -1, "x", 0x07A1, modulesDir_));
    EXPECT_EQ(entry, queue_);
    const std::string moduleDir = modulesDir_ + "/e1_0";
    EXPECT_EQ(Tree(moduleDir),
              (std::vector<std::string>{"Reports/99999988.ini", "Reports/THead/99999988TabHead.ini",
                                        "lib_0.ini", "lib_0.tsk"}));
    EXPECT_EQ(Text(moduleDir + "/lib_0.tsk"), Text(queue_));
}

// CopyModuleReports copies only the entry's report files into a module that already exists. It
// returns 2, the descriptor and its table header, renumbered to 99999988, and it leaves the
// module's own queue alone.
TEST_F(LibraryTest, ModuleReportsAloneGoIntoAnExistingModule) {
    const std::string moduleDir = work_.MakeDir("Modules/07A1_0001");
    work_.WriteFile("Modules/07A1_0001/07A1_0001.tsk", "own queue");
    EXPECT_EQ(CopyModuleReports(queue_, moduleDir), 2);
    EXPECT_EQ(Tree(moduleDir), (std::vector<std::string>{"07A1_0001.tsk", "Reports/99999988.ini",
                                                         "Reports/THead/99999988TabHead.ini"}));
    EXPECT_EQ(Text(moduleDir + "/07A1_0001.tsk"), "own queue");
}

TEST_F(LibraryTest, FailedCopiesAreSkippedAndLoseNothing) {
    // The library lacks the descriptor; the report already installed stays as it was.
    DeleteFileAt(library_ + "/Reports/00000012.ini");
    work_.WriteFile("Reports/99999988.ini", "[Report]\nName=Installed\nColumns=1\n");
    // A missing library descriptor counts as not installed (0) and does not overwrite the target.
    EXPECT_EQ(InstallLibraryReports(queue_, library_, reportsDir_), 0);
    EXPECT_EQ(Text(reportsDir_ + "/99999988.ini"), "[Report]\nName=Installed\nColumns=1\n");

    // A source that cannot be read as a file leaves the existing target untouched.
    std::filesystem::remove(work_ / "replib/e1/Reports/00000012.ini");
    // A directory in place of the source descriptor makes only that copy fail. 00000013 is still
    // copied, as LibraryReportNumber maps 13 to 99999987.
    work_.MakeDir("replib/e1/Reports/00000012.ini");
    work_.WriteFile("replib/e1/Reports/00000013.ini", "[Report]\nTypeD=1\n");
    const std::string moduleDir = work_.MakeDir("Modules/m");
    work_.WriteFile("Modules/m/Reports/99999988.ini", "mine");
    CopyModuleReports(queue_, moduleDir);
    EXPECT_EQ(Text(moduleDir + "/Reports/99999988.ini"), "mine");
    EXPECT_EQ(Text(moduleDir + "/Reports/99999987.ini"), "[Report]\nTypeD=1\n");
    EXPECT_EQ(Tree(moduleDir).size(), 3u);  // no temporary files left behind
}

// An entry path whose directory part contains ".." is refused with exactly one prompt, and nothing
// is created under Modules.
TEST_F(LibraryTest, UnsafeEntryDirectoryNameIsRefused) {
    std::string entry = work_ / "replib/e1/../lib.tsk";
    EXPECT_FALSE(CopyLibraryEntry(entry, 1, -1, "x", -1, modulesDir_));
    ASSERT_EQ(prompts_.History().size(), 1u);
    EXPECT_NE(prompts_.History()[0].text.find("Недопустимое имя"), std::string::npos);
    EXPECT_TRUE(Tree(work_.Path() + "/Modules").empty());
}

// RebuildLibraryIndex writes one section per queue identifier, named by its bytes in reverse order
// as hex: 0x04030201 becomes "01020304" and 0xAABBCCDD becomes "DDCCBBAA". Keys are queue paths
// relative to the library's parent, and FindLibraryEntries turns them back into full paths.
TEST_F(LibraryTest, IndexListsQueuesUnderTheirIdentifier) {
    work_.WriteFile("replib/e2/b.tsk", QueueBytes("b", 0x04030201));
    work_.WriteFile("replib/e3/c.tsk", QueueBytes("c", 0xAABBCCDD));
    // This stale section must not survive the rebuild; the section list checked below holds only
    // the two identifiers.
    work_.WriteFile("replib/replib.ini", "[STALE]\nreplib/gone.tsk=\n");
    ASSERT_TRUE(RebuildLibraryIndex(library_));

    const IniFile index(library_ + "/replib.ini");
    EXPECT_EQ(index.ReadSections(), (std::vector<std::string>{"01020304", "DDCCBBAA"}));
    EXPECT_EQ(index.ReadSection("01020304"),
              (std::vector<std::string>{"replib/e1/lib.tsk", "replib/e2/b.tsk"}));
    EXPECT_EQ(FindLibraryEntries("01020304", library_),
              (std::vector<std::string>{queue_, work_ / "replib/e2/b.tsk"}));
    EXPECT_TRUE(FindLibraryEntries("00000000", library_).empty());

    // Index keys that climb out through ".." or are absolute are ignored, so the lookup finds
    // nothing.
    work_.WriteFile("replib/replib.ini", "[01020304]\nreplib/../../etc/x.tsk=\n/abs.tsk=\n");
    EXPECT_TRUE(FindLibraryEntries("01020304", library_).empty());
}

TEST_F(LibraryTest, MissingLibraryDoesNothing) {
    // A missing library counts as success, and the rebuild does not create the directory.
    EXPECT_TRUE(RebuildLibraryIndex(work_ / "none"));
    EXPECT_FALSE(std::filesystem::exists(work_ / "none"));
    EXPECT_TRUE(FindLibraryEntries("01020304", work_ / "none").empty());
}

// SetModuleNumbers rewrites only files whose extension is exactly lowercase .tsk or .ini. Others
// return true but keep their bytes. In a link file it sets Zn to four hex digits and Setn to two
// (0x0A gives "0A"), empties WayFlash and keeps VS.
TEST_F(LibraryTest, ModuleNumbersOnlyForExactExtensions) {
    const std::string upper = work_.WriteFile("x/A.TSK", QueueBytes("a", 1));
    const std::string ini = work_.WriteFile("x/a.ini", "[Common]\nVS=1\nZn=0001\nWayFlash=/f\n");
    const std::string upperIni = work_.WriteFile("x/b.INI", "[Common]\nZn=0001\n");
    EXPECT_TRUE(SetModuleNumbers(upper, 2, 0xBEEF, "n"));
    EXPECT_TRUE(SetModuleNumbers(upperIni, 2, 0xBEEF, "n"));
    ASSERT_TRUE(SetModuleNumbers(ini, 0x0A, 0xBEEF, "n"));
    EXPECT_EQ(QueueHeader(upper).ModuleWord60, 0);
    EXPECT_EQ(Text(upperIni), "[Common]\nZn=0001\n");
    const IniFile link(ini);
    EXPECT_EQ(link.ReadString("Common", "Zn", ""), "BEEF");
    EXPECT_EQ(link.ReadString("Common", "Setn", ""), "0A");
    EXPECT_EQ(link.ReadString("Common", "WayFlash", "?"), "");
    EXPECT_EQ(link.ReadInteger("Common", "VS", -1), 1);

    // A queue shorter than a header is refused and left as written.
    EXPECT_FALSE(SetModuleNumbers(work_.WriteFile("x/short.tsk", "abc"), 1, 1, "n"));
    EXPECT_EQ(Text(work_ / "x/short.tsk"), "abc");
}

// ReportLibraryDir prefers replib in the current directory, then replib beside the program, then
// share/velorm/replib two levels above the program directory. The test moves the process's working
// directory and adds a directory beside the test program, and it undoes both at the end.
TEST(LibraryDir, WorkingDirectoryElseBesideTheProgramElseTheInstalledDataDirectory) {
    const std::filesystem::path programDir = ProgramDir();
    const std::filesystem::path beside = programDir / "replib";
    TempDir working;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(working.Path());
    // The fallback case only holds if no replib already sits beside the program.
    ASSERT_FALSE(std::filesystem::exists(beside));
    EXPECT_EQ(ReportLibraryDir(),
              (programDir.parent_path().parent_path() / "share/velorm/replib").string());
    std::filesystem::create_directory(beside);
    EXPECT_EQ(ReportLibraryDir(), beside.string());
    const std::string own = working.MakeDir("replib");
    EXPECT_EQ(ReportLibraryDir(), own);
    std::filesystem::remove(beside);
    std::filesystem::current_path(previous);
}

}  // namespace
