// The demo world for the link window's core tests.
#include "linkwindow/link_window_fixture.h"

#include <algorithm>
#include <filesystem>

#include "model/configdb/config_db.h"
#include "platform/files.h"
#include "shell/program_state.h"

// The demo world is written into the fixture's temporary directory, and the program state is then
// reset before its paths are set. This stops values from an earlier test leaking in. A failed
// ASSERT here ends the test before its body runs.
void LinkWindowTest::SetUp() {
    std::string error;
    ASSERT_TRUE(WriteDemoWorld(dir_.Path(), "", world_, error)) << error;
    lastDir_ = dir_.MakeDir("Last");
    Shell() = ProgramState{};
    Shell().ModulesDir = world_.modulesDir;
    Shell().ReportsDir = world_.reportsDir;
    Shell().DbPath = world_.dbDirectory;
    Shell().LastDir = lastDir_;
    Shell().AlgorithmList = std::make_unique<TSpisAlg>();
    ASSERT_TRUE(ConfigDb().OpenPath(world_.dbDirectory));
}

// Resetting the shell and destroying the database lets the next test's SetUp open them again from
// scratch.
void LinkWindowTest::TearDown() {
    Shell() = ProgramState{};
    DestroyConfigDb();
}

// generic_string gives forward slashes and the sort removes iteration order, so results compare
// equal to literal path lists.
std::vector<std::string> LinkWindowTest::Tree(const std::string& dir) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            files.push_back(std::filesystem::relative(e.path(), dir).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string LinkWindowTest::DemoModuleDir() const {
    return IncludeTrailingPathDelimiter(world_.reports.ModuleDir);
}
