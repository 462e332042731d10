// The flash page over the demo flash disk: the modules found (once per module), the damaged
// file, saving a found module, and rebuilding an existing module's queue.
#include <gtest/gtest.h>

#include <filesystem>

#include "linkwindow/link_window_fixture.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "screens/link/flash_modules.h"
#include "screens/link/link_window_model.h"
#include "screens/link/module_types.h"
#include "shell/program_state.h"

namespace {

// SetUp copies the demo flash folder to Usb/Data and copies ARC_0001C.HNS to ARC_0002C.HNS, so one
// module has two hourly files and the folder with the files lies one level below the scanned root.
class FlashPage : public LinkWindowTest {
  protected:
    void SetUp() override {
        LinkWindowTest::SetUp();
        model.Activate({});
        // The demo flash disk (its older hourly file fails the CRC check) below a folder,
        // with a second hourly file of the same module.
        flash = dir_.MakeDir("Usb/Data");
        std::filesystem::copy(world_.flashDir, flash);
        std::filesystem::copy(flash + "/ARC_0001C.HNS", flash + "/ARC_0002C.HNS");
    }

    LinkWindowModel model;
    std::string flash;
};

// Scanning from Usb finds the files in Data below it. The module is listed once, with the path of
// ARC_0001C.HNS, and the file that fails the CRC check is listed under Damaged.
TEST_F(FlashPage, TwoHourlyFilesOfOneModuleListItOnceAndDamagedFilesAreNamed) {
    const FlashScan scan = ReadFlashDirectory(dir_.Path() + "/Usb", model.ModuleTypes, nullptr);
    ASSERT_EQ(scan.Modules.size(), 1u);
    EXPECT_EQ(scan.Modules[0].Name, "1234");
    EXPECT_EQ(scan.Modules[0].Number, 0x07A1);
    EXPECT_EQ(scan.Modules[0].TypeText, ModuleTypeText(model.ModuleTypes, 0x07A1));
    EXPECT_EQ(ExtractFileName(scan.Modules[0].Path), "ARC_0001C.HNS");
    ASSERT_EQ(scan.Damaged.size(), 1u);
    EXPECT_EQ(ExtractFileName(scan.Damaged[0]), "ARC_0001B.HNS");
}

TEST_F(FlashPage, AFoundModuleIsSavedWithNetworkNumber01AndTheRecorderSource) {
    // The demo module 07A1_1234 exists: the question, then a new module of the same numbers.
    ASSERT_TRUE(RemoveDirectoryTree(world_.reports.ModuleDir));
    // The module folder is removed just before, so the save below finds no existing module and
    // asks no question.
    model.NewModuleForm();
    model.ControllerName = "С флешки";
    model.ScanFlashDirectory(flash);
    ASSERT_EQ(model.FlashSelected, 0);
    ASSERT_TRUE(model.SaveFoundFlashModule()) << model.Label16;
    const std::string base = world_.modulesDir + "/07A1_1234/07A1_1234";
    EXPECT_EQ(model.SavedQueue, base + ".tsk");
    IniFile link(base + ".ini");
    // The saved link file sets VS=1, Setn="01" and Zn to the factory number, and WayFlash points
    // to the scanned folder; any trailing delimiter is stripped before comparing.
    EXPECT_EQ(link.ReadString("Common", "VS", ""), "1");
    EXPECT_EQ(link.ReadString("Common", "Setn", ""), "01");
    EXPECT_EQ(link.ReadString("Common", "Zn", ""), "1234");
    EXPECT_EQ(ExcludeTrailingPathDelimiter(link.ReadString("Common", "WayFlash", "")), flash);
    ASSERT_NE(model.ShownNode(), nullptr);
    // The new tree node takes its caption from ControllerName.
    EXPECT_EQ(model.ShownNode()->Data.Caption, "С флешки");
}

// Answers are queued before each save. No returns false and leaves the queue file byte for byte as
// before, and Yes lets the same save go through.
TEST_F(FlashPage, ReplacingAnExistingModuleNeedsTheAnswerYes) {
    model.NewModuleForm();
    model.ScanFlashDirectory(flash);
    const auto before = ReadWholeFile(world_.reports.QueuePath);
    prompts_.PushAnswer(PromptAnswer::No);
    EXPECT_FALSE(model.SaveFoundFlashModule());
    EXPECT_EQ(ReadWholeFile(world_.reports.QueuePath), before);
    prompts_.PushAnswer(PromptAnswer::Yes);
    EXPECT_TRUE(model.SaveFoundFlashModule()) << model.Label16;
}

TEST_F(FlashPage, RebuildChecksItsFieldsThenRebuildsTheQueue) {
    model.FillModuleList(world_.reports.QueuePath);
    ASSERT_NE(model.ShownNode(), nullptr);
    struct Case {
        std::string dir, factory, message;
    } cases[] = {
        {"", "1234", "Не указан путь к каталогу с данными на flash-диске"},
        {flash, "", "Не указан заводской номер модуля"},
        {flash + "/nowhere", "1234",
         "Указанный путь к каталогу с данными на flash-диске не существует"},
        {flash, "1234", "Выполнено"},
    };
    // The cases run in order on one model: an empty folder, an empty factory number and a folder
    // that does not exist each set their message in Label16. Only the last case reports
    // "Выполнено".
    for (const Case& c : cases) {
        model.FlashDir = c.dir;
        model.FactoryNumber = c.factory;
        model.RebuildFromFlash();
        EXPECT_EQ(model.Label16, c.message) << c.dir;
    }
    // After the successful rebuild, the module's link file has VS=1 and WayFlash pointing to the
    // flash folder.
    IniFile link(world_.reports.LinkPath);
    EXPECT_EQ(link.ReadString("Common", "VS", ""), "1");
    EXPECT_EQ(ExcludeTrailingPathDelimiter(link.ReadString("Common", "WayFlash", "")), flash);
}

}  // namespace
