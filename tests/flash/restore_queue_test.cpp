// Rebuilding a task queue from the demo flash directory against a fixture database.
#include <gtest/gtest.h>

#include "demo/demo_flash.h"
#include "model/algorithms/spis_alg.h"
#include "model/configdb/config_db.h"
#include "model/flash/restore_queue.h"
#include "model/queue/task_cl.h"
#include "platform/codepage.h"
#include "support/archive_fixture.h"
#include "support/model_db.h"

namespace {
// Builds a reference record for id 10 of the given archive kind. Its item count is the archive
// depth that the restore matches blocks against.
AlgParamRecord ArchiveRef(uint8_t kind, uint16_t depth) {
    AlgParamRecord r = ReferenceRecord(10, "Архивируемый параметр", kind);
    r.ItemCount = depth;
    return r;
}

// Builds a task template that carries only the module number.
TskFile Template(uint16_t moduleNumber) {
    TskFile t;
    t.Header.ModuleNumber = moduleNumber;
    return t;
}

class RestoreQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The three archive algorithms have depths 1536, 366 and 48 for kinds 1, 2 and 3. These
        // depths decide which flash blocks each algorithm takes.
        db.Add(MakeAlg(0x0201, "Часовой архив", {ArchiveRef(1, 1536)}));
        db.Add(MakeAlg(0x0202, "Суточный архив", {ArchiveRef(2, 366)}));
        db.Add(MakeAlg(0x0203, "Месячный архив", {ArchiveRef(3, 48)}));
        db.Add(MakeAlg(0x0300, "Без архива", {ValueRecord(1, "Значение", 4)}));
        db.Add(MakeMod(0x07A1, "Zemra", {{0x0201, 1}, {0x0202, 2}, {0x0203, 3}, {0x0300, 4}}));
        db.AddTemplate(0x07A1, Template(0x07A1));
        // Module 0x0005 has no template and 0x0007 has no archive algorithm. No 0x0006 module is
        // added, which lets each failure below be reached.
        db.Add(MakeMod(0x0005, "Zemra без шаблона", {{0x0201, 1}}));
        db.Add(MakeMod(0x0007, "Zemra без архивов", {{0x0300, 1}}));
        db.AddTemplate(0x0007, Template(0x0007));
        ASSERT_TRUE(db.Open());
        flash = dir / "flash";
        writing = WriteDemoFlash(flash);
        ASSERT_EQ(writing.Error, "");
        out = dir.MakeDir("out");
    }
    void TearDown() override { DestroyConfigDb(); }

    RestoreQueueResult FromDir(const std::string& source) {
        return RestoreQueueFromDir(source, db.Root(), out, "", "", "");
    }
    // Writes a demo flash for another module number into a separate directory named with the
    // decimal number. The writing's error is not checked here.
    std::string FlashWith(uint16_t moduleNumber) {
        DemoFlashOptions options;
        options.ModuleNumber = moduleNumber;
        std::string d = dir / ("flash" + std::to_string(moduleNumber));
        WriteDemoFlash(d, options);
        return d;
    }

    TempDir dir;
    FixtureDb db;
    std::string flash, out;
    DemoFlashWriting writing;
};

TEST_F(RestoreQueueTest, BuildsOneTaskPerMatchingBlockAndSavesTheQueue) {
    // The subdirectory argument " sub " is trimmed to "sub". A Code of -1 is the success result,
    // and it comes with the saved path in its message.
    RestoreQueueResult r = RestoreQueueFromDir(flash, db.Root(), out, "", "", " sub ");
    ASSERT_EQ(r.Code, -1) << SysToUtf8(r.Message);
    EXPECT_EQ(r.SavedPath, out + "/sub/07A1_1234.tsk");
    EXPECT_EQ(SysToUtf8(r.Message), "Очередь задач сохранена на диске\r" + r.SavedPath);

    TSpisAlg library;
    Task_CL saved(0x07A1, db.Root(), "", "", r.SavedPath, &library, false);
    EXPECT_EQ(saved.Header().ModuleWord60, 0x1234);
    EXPECT_EQ(saved.QueueName(), "07A1_1234");
    // Twelve tasks follow the templates: 3 algorithms times 4 blocks. Task i uses algorithm i / 4
    // and block 0x0101 + i % 4. For example, i = 5 gives 0x0202, short name "M" and block 0x0102.
    ASSERT_EQ(saved.TaskCount() - saved.TemplateCount(), 12);
    const uint16_t algs[] = {0x0201, 0x0202, 0x0203};
    const char* shortNames[] = {"Q", "M", "T1", "T2"};
    for (int i = 0; i < 12; ++i) {
        TParam* task = saved.TaskAt(saved.TemplateCount() + i);
        ASSERT_NE(task, nullptr);
        EXPECT_TRUE(task->Enabled());
        EXPECT_EQ(task->AlgNumber(), algs[i / 4]) << i;
        EXPECT_EQ(task->ShortName(), shortNames[i % 4]) << i;
        ASSERT_EQ(task->EntryCount(), 1);
        EXPECT_EQ(task->Value1(0), 0x0101 + i % 4) << i;
        EXPECT_EQ(task->Value2(0), 0);
    }
}

TEST_F(RestoreQueueTest, FromAFileUsesItsDirectoryAndTheGivenNames) {
    // Restoring from one archive file uses that file's directory. The given queue name is used as
    // is, and mine.dat is saved as mine.tsk.
    RestoreQueueResult r =
        RestoreQueueFromFile(writing.Files[1], db.Root(), out, "Котельная", "mine.dat", "");
    ASSERT_EQ(r.Code, -1) << SysToUtf8(r.Message);
    EXPECT_EQ(r.SavedPath, out + "/mine.tsk");
    TSpisAlg library;
    Task_CL saved(0x07A1, db.Root(), "", "", r.SavedPath, &library, false);
    EXPECT_EQ(saved.QueueName(), "Котельная");
    EXPECT_EQ(saved.TaskCount() - saved.TemplateCount(), 12);
}

TEST_F(RestoreQueueTest, RefusalsAndMissingPieces) {
    std::string oldLayout = dir / "old";
    // Writes a single archive file in the old layout. The restore refuses it as belonging to
    // another module series.
    WriteArchiveFixture(dir, "old/S_1.HNS", FixtureFile(true, true, false, 45000, {}));
    std::string none = dir.MakeDir("none");
    std::string odd = dir / "odd";
    // The one block has depth 77, which matches none of 1536, 366 or 48. The file therefore gives
    // a read error.
    ArchiveFileSpec oddDepth =
        FixtureFile(true, true, true, 45000, {FixtureBlock(1, 45000, 1, {1}, 77)});
    oddDepth.ModuleNumber = 0x07A1;
    WriteArchiveFixture(dir, "odd/S_1.HNS", oddDepth);
    // Every call in the table runs while the array is built, before DestroyConfigDb below. The
    // codes are 100, 0, 7, 5 and 6, depending on which check fails first.
    struct Case {
        const char* what;
        RestoreQueueResult result;
        int code;
        std::string message;
    } cases[] = {
        {"not an archive file", RestoreQueueFromFile(dir / "a.txt", db.Root(), out, "", "", ""),
         100, "Файл " + (dir / "a.txt") + " не является архивным файлом"},
        {"no archive files", FromDir(none), 100,
         "В каталоге " + none + " архивные файлы не обнаружены"},
        {"old layout", FromDir(oldLayout), 100,
         "Выбран файл с данными для Halvor 10, Pellan,\rархивную очередь задач можно "
         "восстановить \rтолько для модулей серии Zemra"},
        {"no database path", RestoreQueueFromDir(flash, "", out, "", "", ""), 0,
         "Не указан путь к базе данных Zemra "},
        {"no output directory", RestoreQueueFromDir(flash, db.Root(), dir / "x", "", "", ""), 7,
         "Не существует каталог для сохранения очереди задач  " + (dir / "x")},
        {"no module description", FromDir(FlashWith(0x0006)), 5,
         "В базе данных Zemra отсутствует описание модуля  0006.mod"},
        {"no template", FromDir(FlashWith(0x0005)), 6,
         "В базе данных Zemra отсутствует описание шаблона задач  0005.tsk"},
        {"no archive algorithms", FromDir(FlashWith(0x0007)), 100,
         "для данного модуля отсутствуют архивные задачи"},
        {"no block matches a depth", FromDir(odd), 100, "Возникла ошибка чтения архивов из файла"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.Code, c.code) << c.what;
        EXPECT_EQ(SysToUtf8(c.result.Message), c.message) << c.what;
    }

    // Once the configuration database is destroyed, the same restore fails with code 1 at the
    // database directory check.
    DestroyConfigDb();
    RestoreQueueResult closed = FromDir(flash);
    EXPECT_EQ(closed.Code, 1);
    EXPECT_EQ(SysToUtf8(closed.Message).rfind("Не существует каталог базы данных Zemra  ", 0), 0u);
}
}  // namespace
