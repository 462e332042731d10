// "--screenshot FILE.png": a picture of the first window the user gets at start-up.
#include "shell/ui/startup_screenshot.h"

#include <QWidget>
#include <memory>

#include "shell/ui/main_window.h"
#include "shell/ui/path_dialog.h"
#include "shell/ui/program_windows.h"
#include "shell/ui/window_picture.h"

void TakeStartupScreenshot(const QString& file) {
    // The flag is shared by both connections, so only the window that gets ready first is pictured
    // and the later signal does nothing.
    auto taken = std::make_shared<bool>(false);
    auto grab = [file, taken](QWidget* window) {
        if (!std::exchange(*taken, true))
            SaveWindowPictureAndExit(window, file);
    };
    const ProgramWindows& w = AppWindows();
    // The path dialog and the main form can each be the first window shown at start-up, so both
    // are watched.
    QObject::connect(w.AwayBd, &TAwayBd::activatedForEditing, w.AwayBd,
                     [grab, dialog = w.AwayBd] { grab(dialog); });
    QObject::connect(w.Form1, &TForm1::activationFinished, w.Form1,
                     [grab, form = w.Form1] { grab(form); });
}
