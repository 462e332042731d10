// "--screenshot FILE.png --open WINDOW": a picture of a window opened by name over the main
// window.
#include "app/ui/window_screenshot.h"

#include <QApplication>
#include <QTimer>
#include <memory>

#include "app/ui/main_window.h"
#include "app/ui/program_windows.h"
#include "app/ui/startup_screenshot.h"
#include "app/ui/window_openers.h"
#include "shell/ui/path_dialog.h"
#include "shell/ui/window_picture.h"

void TakeWindowScreenshot(const QString& file, const NamedWindow& window,
                          const std::string& argument) {
    // An entry with no opener is the main window, so the start-up picture is taken instead.
    if (window.open == nullptr) {
        TakeStartupScreenshot(file);
        return;
    }
    // The flag is shared by both handlers: if activation opens the path dialog first, that dialog
    // is grabbed and the window asked for is never opened.
    auto taken = std::make_shared<bool>(false);
    TAwayBd* dialog = AppWindows().AwayBd;
    TForm1* form = AppWindows().Form1;
    QObject::connect(dialog, &TAwayBd::activatedForEditing, dialog, [file, taken, dialog] {
        if (!std::exchange(*taken, true))
            SaveWindowPictureAndExit(dialog, file);
    });
    QObject::connect(form, &TForm1::activationFinished, form,
                     [file, &window, argument, taken, form] {
                         if (std::exchange(*taken, true))
                             return;
                         // Deferring the opener lets the activation handler return before the
                         // window, and its own event loop, starts.
                         QTimer::singleShot(0, form, [file, &window, argument, form] {
                             // Posted before the window's own event loop starts, so it runs once it
                             // is shown.
                             QTimer::singleShot(0, qApp, [file, &window] {
                                 // The grab takes whatever modal window is active; when there is
                                 // none, the message naming the window is used as the error.
                                 SaveWindowPictureAndExit(
                                     QApplication::activeModalWidget(), file,
                                     QString("the window \"%1\" did not open").arg(window.name));
                             });
                             window.open(*form, argument);
                         });
                     });
}
