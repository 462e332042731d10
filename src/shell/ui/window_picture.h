// Saving a window's picture for "--screenshot" and ending the program with the outcome.
#pragma once

#include <QString>

class QWidget;

// Once the pending events are handled, grabs window to file as PNG, says so on standard
// output and ends every running event loop with 0 (1 and a message on standard error when
// the picture could not be written). A null window ends with 1 and "velorm: " + missing.
void SaveWindowPictureAndExit(QWidget* window, const QString& file,
                              const QString& missing = QString());
