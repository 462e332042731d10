// The program's windows on a throw-away profile with scripted prompts, and helpers that drive
// modal windows without blocking.
#include "ui/ui_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include "app/ui/program_windows.h"
#include "model/configdb/config_db.h"
#include "platform/event_pump.h"
#include "platform/files.h"
#include "shell/program_state.h"

namespace {
// Polls every 10 ms; together with kGiveUpPolls this gives 500 × 10 ms = 5000 ms, about five
// seconds, before a window counts as not shown.
constexpr int kPollMs = 10;
constexpr int kGiveUpPolls = 500;
}  // namespace

// The timer has no parent and deletes itself with deleteLater when it stops. It fires from
// whatever event loop is running, so the action runs inside the modal loop that shows the window,
// not after it returns.
void WhenShown(QWidget* window, std::function<void()> action) {
    auto* timer = new QTimer;
    // The counter is held in a shared_ptr so that every copy of the lambda counts into the same
    // int.
    auto polls = std::make_shared<int>(0);
    // The window is captured as a raw pointer, so it must outlive the polling, which lasts at most
    // kGiveUpPolls ticks.
    QObject::connect(timer, &QTimer::timeout, [timer, polls, window, action] {
        if (window->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action();
            return;
        }
        // Each tick that finds the window hidden counts one; the 500th such tick gives up.
        if (++*polls < kGiveUpPolls)
            return;
        timer->stop();
        timer->deleteLater();
        ADD_FAILURE() << "window " << window->objectName().toStdString() << " was not shown";
        // Closing the active modal widget ends its exec loop, so the code that opened it returns
        // and the failure is reported instead of the test hanging.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    timer->start(kPollMs);
}

// Runs three passes, so events posted while handling the earlier ones are also handled.
void HandlePendingEvents() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Resets the shell state and drops any open configuration database before the windows are made, so
// the new windows start from a fresh state and never from the previous test's.
void WindowTest::SetUp() {
    Shell() = ProgramState{};
    DestroyConfigDb();
    SetEventPump(nullptr);
    CreateProgramWindows();
}

// Clears the pump before destroying the windows. Handling pending events then carries out deferred
// deletions, and the database is closed only after that.
void WindowTest::TearDown() {
    SetEventPump(nullptr);
    DestroyProgramWindows();
    HandlePendingEvents();
    DestroyConfigDb();
}

// Returns the full path work_ / relative, whose subdirectories hold one file each.
std::string WindowTest::MakeDb(const std::string& relative) {
    work_.WriteFile(relative + "/ALG/0001.alg", "alg");
    work_.WriteFile(relative + "/MOD/0002.mod", "mod");
    work_.WriteFile(relative + "/TASK/0003.tsk", "tsk");
    work_.WriteFile(relative + "/version.txt", "2.14");
    return work_ / relative;
}

void WindowTest::WriteSettings(const std::string& db, const std::string& reports,
                               const std::string& modules) {
    // An empty reports or modules argument leaves that key out of the file altogether.
    std::string text = "[Common]\nWayBD=" + db + "\nBDZemratype=1\n";
    if (!reports.empty())
        text += "WayReports=" + reports + "\n";
    if (!modules.empty())
        text += "WayModuls=" + modules + "\n";
    // ASSERT_TRUE here only leaves this function; the caller's test carries on unless it checks
    // HasFatalFailure.
    ASSERT_TRUE(WriteFileAtomic(Shell().SettingsFileName, text));
}

// The shell paths are set before the database is opened. A failing ASSERT returns early and leaves
// the shell only partly pointed at the world.
void WindowTest::UseDemoWorld(DemoWorld& world) {
    std::string error;
    ASSERT_TRUE(WriteDemoWorld(work_ / "world", "", world, error)) << error;
    Shell().ModulesDir = world.modulesDir;
    Shell().ReportsDir = world.reportsDir;
    Shell().DbPath = world.dbDirectory;
    Shell().LastDir = work_.MakeDir("Last");
    Shell().AlgorithmList = std::make_unique<TSpisAlg>();
    ASSERT_TRUE(ConfigDb().OpenPath(world.dbDirectory));
}
