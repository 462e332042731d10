// "--screenshot FILE.png --open WINDOW": a picture of a window opened by name over the main
// window.
#pragma once

#include <QString>
#include <string>

struct NamedWindow;

// Once the main window's first activation has run, opens the window as its menu command does
// and grabs it to file when it is shown; ends the program with 0 (1 when the window did not
// open or the picture could not be written). The main window itself is taken as at start-up;
// a path dialog that the activation opens is taken instead of the window asked for.
void TakeWindowScreenshot(const QString& file, const NamedWindow& window,
                          const std::string& argument);
