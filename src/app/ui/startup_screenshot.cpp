// "--screenshot FILE.png": a picture of the first window the user gets at start-up.
#include "app/ui/startup_screenshot.h"

#include <QWidget>
#include <memory>

#include "app/ui/main_window.h"
#include "app/ui/program_windows.h"
#include "shell/ui/path_dialog.h"
#include "shell/ui/window_picture.h"

void TakeStartupScreenshot(const QString& file) {
    // One flag serves both connections: whichever of the path dialog or the main window is ready
    // first is grabbed, and the other signal is then ignored.
    auto taken = std::make_shared<bool>(false);
    auto grab = [file, taken](QWidget* window) {
        if (!std::exchange(*taken, true))
            SaveWindowPictureAndExit(window, file);
    };
    TAwayBd* dialog = AppWindows().AwayBd;
    TForm1* form = AppWindows().Form1;
    QObject::connect(dialog, &TAwayBd::activatedForEditing, dialog,
                     [grab, dialog] { grab(dialog); });
    QObject::connect(form, &TForm1::activationFinished, form, [grab, form] { grab(form); });
}
