// The link window's reading of a module from velorm-sim over UDP: the link test, a re-read that
// moves the module to a new factory number and cleans its report files, and the library offer.
#include <gtest/gtest.h>

#include "comm/link/new_link.h"
#include "integration/queue_world.h"
#include "integration/sim_link.h"
#include "model/configdb/config_db.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "screens/link/link_settings.h"
#include "screens/link/link_window_model.h"
#include "shell/program_state.h"

namespace {

// Each test gets a fresh demo world, scripted prompts and a link window model. Reports
// directories, database and algorithm list are set into the shared program state before each test
// and reset after it, so no test inherits another's state.
class ModuleReading : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Ready()) << world.Error();
        // The shell state is cleared before it is filled, so settings left by an earlier test
        // cannot leak into this one.
        Shell() = ProgramState{};
        Shell().ModulesDir = world.World().modulesDir;
        Shell().ReportsDir = world.World().reportsDir;
        Shell().DbPath = world.Db();
        Shell().LastDir = world.Dir.MakeDir("Last");
        Shell().AlgorithmList = std::make_unique<TSpisAlg>();
        model.LibraryDir = world.World().libraryDir;
        model.Activate({});
    }
    void TearDown() override { Shell() = ProgramState{}; }

    // The controller module shown, its link pointed at the simulator.
    void ShowControllerModule(const SimLink& sim) {
        // The demo queue fills the module list, and a module must be shown before its link page
        // can be filled.
        model.FillModuleList(world.DemoQueue());
        ASSERT_NE(model.ShownNode(), nullptr);
        TUDPLink link(0);
        link.IP = "127.0.0.1";
        link.Port = const_cast<SimLink&>(sim).Server().Port();
        link.NNum = -1;
        link.Sposob = 1;
        ShowLink(model.Page, link);
    }
    // A module's report files live in a Reports directory inside the module's directory.
    std::string ReportFile(const std::string& moduleDir, const std::string& name) {
        return JoinPath(JoinPath(moduleDir, "Reports"), name);
    }

    QueueWorld world;
    ScriptedPrompts prompts;
    // Declared after prompts, so the scripted prompts are in place for the model's whole life and
    // removed before they are destroyed.
    ScopedPrompts scoped{prompts};
    LinkWindowModel model;
};

// ConnectAndRead with false and 0 only tests the link. The status turns green with the found type,
// factory number and network number, and the queue file stays byte for byte the same.
TEST_F(ModuleReading, LinkTestLeavesTheGreenSearchTextAndSavesNothing) {
    SimLink sim(sim::Carrier::Udp, sim::ParseSimConfig(world.SimJson(world.DemoQueue())));
    ShowControllerModule(sim);
    model.Page.NetworkNumber = "05";
    const auto before = ReadWholeFile(world.DemoQueue());
    EXPECT_TRUE(model.ConnectAndRead(false, 0));
    EXPECT_TRUE(model.StatusGreen);
    EXPECT_EQ(model.Page.Status, "Найден модуль 07A1  заводской номер 4321, сетевой номер 05");
    EXPECT_EQ(ReadWholeFile(world.DemoQueue()), before);

    // No module answers at network number 9, so the call fails with a maroon status naming that
    // number.
    model.Page.NetworkNumber = "09";
    EXPECT_FALSE(model.ConnectAndRead(false, 0));
    EXPECT_FALSE(model.StatusGreen);
    EXPECT_TRUE(model.Page.StatusMaroon);
    EXPECT_EQ(model.Page.Status, "Модуль с сетевым номером 09 не найден");
}

// The controller now answers with factory number 4321: the module moves to 07A1_4321, its
// report files keep only assignments the new queue archives, a file left without any is
// deleted and a daily-only one is kept.
TEST_F(ModuleReading, RereadWithAnotherFactoryNumberMovesTheModuleAndCleansItsReports) {
    const std::string oldDir = ExtractFilePath(world.DemoQueue());
    {
        // Three report files are prepared before the re-read. The first holds an hourly assignment
        // to archive 0999 under Id_9, the second only one to 0998 with TypeH set, and the third
        // only a daily assignment to 0101.
        IniFile hourly(ReportFile(oldDir, "00000001.ini"));
        hourly.WriteString("Id_9", "ArchiveH", "0999");
        hourly.WriteString("Id_9", "MaxIndexH", "1536");
        ASSERT_TRUE(hourly.Save());
        IniFile gone(ReportFile(oldDir, "00000007.ini"));
        gone.WriteInteger("Report", "TypeH", 1);
        gone.WriteString("Id_1", "ArchiveH", "0998");
        ASSERT_TRUE(gone.Save());
        IniFile daily(ReportFile(oldDir, "00000008.ini"));
        daily.WriteInteger("Report", "TypeD", 1);
        daily.WriteString("Id_1", "ArchiveD", "0101");
        daily.WriteString("Id_1", "MaxIndexD", "366");
        ASSERT_TRUE(daily.Save());
    }
    SimLink sim(sim::Carrier::Udp, sim::ParseSimConfig(world.SimJson(world.DemoQueue())));
    ShowControllerModule(sim);
    model.ControllerName = "Котельная 3";
    ASSERT_TRUE(model.ConnectAndRead(false, 1)) << model.Page.Status;

    // The new directory, queue and link file take the module type and the factory number reported
    // by the simulator, here 07A1_4321, and the old directory is removed.
    const std::string newDir = JoinPath(world.World().modulesDir, "07A1_4321");
    EXPECT_FALSE(DirectoryExists(oldDir));
    EXPECT_EQ(model.SavedQueue, JoinPath(newDir, "07A1_4321.tsk"));
    EXPECT_TRUE(FileExists(JoinPath(newDir, "07A1_4321.tsk")));
    EXPECT_TRUE(FileExists(JoinPath(newDir, "07A1_4321.ini")));
    IniFile link(JoinPath(newDir, "07A1_4321.ini"));
    EXPECT_EQ(link.ReadString("Common", "Zn", ""), "4321");
    EXPECT_EQ(link.ReadString("Common", "Setn", ""), "05");

    // Id_9 is gone and Id_1 now names archive 0101, while Id_15000 and TypeH are kept.
    IniFile hourly(ReportFile(newDir, "00000001.ini"));
    EXPECT_FALSE(hourly.SectionExists("Id_9"));
    EXPECT_EQ(hourly.ReadString("Id_1", "ArchiveH", ""), "0101");
    EXPECT_TRUE(hourly.SectionExists("Id_15000"));  // the date column's width stays
    EXPECT_EQ(hourly.ReadInteger("Report", "TypeH", 0), 1);
    EXPECT_FALSE(FileExists(ReportFile(newDir, "00000007.ini")));
    IniFile daily(ReportFile(newDir, "00000008.ini"));
    EXPECT_EQ(daily.ReadString("Id_1", "ArchiveD", ""), "0101");
    EXPECT_EQ(daily.ReadInteger("Report", "TypeD", 0), 1);
    // Reading with a default of 1 tells that TypeH is stored as 0 in the daily file, not left out.
    EXPECT_EQ(daily.ReadInteger("Report", "TypeH", 1), 0);
}

// Re-reading writes VS, Zn and Setn into Common and keeps the section's other keys: the
// recorder directory and the queue identifier the user accepted.
TEST_F(ModuleReading, RereadKeepsTheOtherKeysOfCommon) {
    {
        // The link file sits beside the queue with the .ini extension. VS starts at 1 so the test
        // can see the re-read write 0 there.
        IniFile link(ChangeFileExt(world.DemoQueue(), ".ini"));
        link.WriteInteger("Common", "VS", 1);
        link.WriteString("Common", "WayFlash", "/media/flash/07A1");
        link.WriteString("Common", "realId", "0001 0203");
        ASSERT_TRUE(link.Save());
    }
    SimLink sim(sim::Carrier::Udp, sim::ParseSimConfig(world.SimJson(world.DemoQueue())));
    ShowControllerModule(sim);
    ASSERT_TRUE(model.ConnectAndRead(false, 1)) << model.Page.Status;

    IniFile link(ChangeFileExt(model.SavedQueue, ".ini"));
    EXPECT_EQ(link.ReadString("Common", "VS", ""), "0");
    EXPECT_EQ(link.ReadString("Common", "Zn", ""), "4321");
    EXPECT_EQ(link.ReadString("Common", "Setn", ""), "05");
    EXPECT_EQ(link.ReadString("Common", "WayFlash", ""), "/media/flash/07A1");
    EXPECT_EQ(link.ReadString("Common", "realId", ""), "0001 0203");
}

TEST_F(ModuleReading, NewModuleTakesTheLibraryReportsWhenTheUserSaysYes) {
    // The controller reports its queue's identifier, under which the demo library lists it.
    SimLink sim(sim::Carrier::Udp, sim::ParseSimConfig(world.SimJson(world.DemoQueue())));
    // The model starts from an empty new-module form, and the link and network number 05 are
    // entered by hand.
    model.NewModuleForm();
    TUDPLink link(0);
    link.IP = "127.0.0.1";
    link.Port = sim.Server().Port();
    link.NNum = -1;
    link.Sposob = 1;
    ShowLink(model.Page, link);
    model.Page.NetworkNumber = "05";
    model.ControllerName = "Из библиотеки";
    // The one queued Yes answers the library offer, whose caption and text the history must show
    // first.
    prompts.PushAnswer(PromptAnswer::Yes);
    ASSERT_TRUE(model.ConnectAndRead(true, 2)) << model.Page.Status;
    ASSERT_FALSE(prompts.History().empty());
    EXPECT_EQ(prompts.History()[0].caption, "Загрузить отчеты из библиотеки отчетов");
    EXPECT_NE(prompts.History()[0].text.find("обнаружены настроенные отчеты"), std::string::npos);
    // After accepting the offer, the saved queue, its link file and a Reports directory beside
    // them all exist.
    EXPECT_TRUE(FileExists(model.SavedQueue));
    EXPECT_TRUE(FileExists(ChangeFileExt(model.SavedQueue, ".ini")));
    EXPECT_TRUE(DirectoryExists(JoinPath(ExtractFilePath(model.SavedQueue), "Reports")));
}

}  // namespace
