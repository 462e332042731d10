// velorm: the desktop program.
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/command_line.h"
#include "app/ui/main_window.h"
#include "app/ui/program_windows.h"
#include "app/ui/report_view_screenshot.h"
#include "app/ui/scratch_profile.h"
#include "app/ui/startup_screenshot.h"
#include "app/ui/window_openers.h"
#include "app/ui/window_screenshot.h"
#include "platform/event_pump.h"
#include "platform/format_settings.h"
#include "platform/prompts.h"
#include "shell/ui/qt_prompts.h"
#include "shell/ui/qt_translations.h"

namespace {

// Qt aborts when it finds no display. A screenshot needs none: it takes the offscreen platform.
// Without a screenshot the program says what is missing; false then.
bool DisplayOrOffscreen(const ProgramCommandLine& options) {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY"))
        return true;
    if (!options.screenshot.empty())
        return setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;
    std::fputs(
        "velorm: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); run it "
        "in a desktop session, or take a picture without one: velorm --screenshot "
        "FILE.png (QT_QPA_PLATFORM=offscreen)\n",
        stderr);
    return false;
}

// The exit code when there is no display to show windows on.
constexpr int kExitNoDisplay = 69;

}  // namespace

int main(int argc, char** argv) {
    std::vector<WindowName> windows;
    for (const NamedWindow& w : NamedWindows())
        windows.push_back({w.name, w.description});
    ProgramCommandLine options;
    const int answered = ParseProgramCommandLine(argc, argv, windows, options);
    if (answered >= 0)
        return answered;
    if (!DisplayOrOffscreen(options))
        return kExitNoDisplay;

    QApplication app(argc, argv);
    QApplication::setApplicationName("Velorm");
    // The installed desktop entry and its icon in the hicolor theme name the program's windows.
    QGuiApplication::setDesktopFileName("velorm");
    QApplication::setWindowIcon(QIcon::fromTheme("velorm"));
    // The program is Russian whatever the system's language: Qt's dialogs and calendars too.
    const RussianQt russian = UseRussianForQt();
    if (!russian.problem.isEmpty())
        std::fprintf(stderr, "velorm: %s\n", qPrintable(russian.problem));
    const QString screenshot = QString::fromStdString(options.screenshot);

    CurrentFormatSettings() = SystemFormatSettings();
    SetEventPump([] { QCoreApplication::processEvents(); });
    QtPrompts prompts;
    SetPrompts(&prompts);

    // A picture of a window never changes the user's files: the windows work on a copy.
    std::string scratch;
    if (!options.open.empty() || !options.viewReport.empty()) {
        std::string error;
        scratch = UseScratchProfile(error);
        if (scratch.empty()) {
            std::fprintf(stderr, "velorm: %s\n", error.c_str());
            return 1;
        }
    }
    CreateProgramWindows();
    if (!options.viewReport.empty())
        TakeReportViewScreenshot(
            screenshot, {QString::fromStdString(options.viewReport),
                         QString::fromStdString(options.from), QString::fromStdString(options.to)});
    else if (!options.open.empty())
        TakeWindowScreenshot(screenshot, *FindNamedWindow(options.open), options.frp);
    else if (!screenshot.isEmpty())
        TakeStartupScreenshot(screenshot);
    AppWindows().Form1->show();
    const int result = QApplication::exec();

    DestroyProgramWindows();
    SetPrompts(nullptr);
    SetEventPump(nullptr);
    if (!scratch.empty())
        std::filesystem::remove_all(scratch);
    return result;
}
