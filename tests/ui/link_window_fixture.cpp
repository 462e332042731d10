// The link window on a fresh demo world.
#include "ui/link_window_fixture.h"

#include "app/ui/program_windows.h"
#include "model/configdb/config_db.h"
#include "shell/program_state.h"

// Base setup runs first. The shell's database, module, report and last-used paths are pointed at
// the demo world, and a fresh algorithm list is made. The configuration database must open before
// the window is used. An ASSERT failure here only returns from SetUp, and the test is then marked
// failed.
void LinkWindowDemoTest::SetUp() {
    WindowTest::SetUp();
    std::string error;
    ASSERT_TRUE(WriteDemoWorld(work_ / "world", "", world_, error)) << error;
    Shell().ModulesDir = world_.modulesDir;
    Shell().ReportsDir = world_.reportsDir;
    Shell().DbPath = world_.dbDirectory;
    Shell().LastDir = work_.MakeDir("Last");
    Shell().AlgorithmList = std::make_unique<TSpisAlg>();
    ASSERT_TRUE(ConfigDb().OpenPath(world_.dbDirectory));
    w_ = AppWindows().AnastOtch;
    w_->Model().LibraryDir = world_.libraryDir;
}
