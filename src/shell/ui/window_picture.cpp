// Saving a window's picture for "--screenshot" and ending the program with the outcome.
#include "shell/ui/window_picture.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>

void SaveWindowPictureAndExit(QWidget* window, const QString& file, const QString& missing) {
    QTimer::singleShot(0, qApp, [file, missing, target = QPointer<QWidget>(window)] {
        if (target.isNull()) {
            std::fprintf(stderr, "velorm: %s\n", qPrintable(missing));
            QCoreApplication::exit(1);
            return;
        }
        const bool saved = target->grab().save(file, "PNG");
        if (saved)
            std::printf("Window \"%s\" saved as %s\n", qPrintable(target->windowTitle()),
                        qPrintable(file));
        else
            std::fprintf(stderr, "velorm: cannot write %s\n", qPrintable(file));
        // Ends every running event loop, a modal dialog's included.
        QCoreApplication::exit(saved ? 0 : 1);
    });
}
