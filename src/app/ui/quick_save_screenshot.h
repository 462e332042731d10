// "--screenshot FILE --open quick-save": the quick-save window after a run, so the picture
// shows the statuses.
#pragma once

#include <string>

class TForm1;

// Opens the quick-save window as its menu command does and, once it is shown, saves every
// report for the hourly period of the last whole day of the demo world's archives into the
// scratch directory's "QuickSave" folder (the user's own quick-save folder is not used),
// without handling window events meanwhile, so the picture is taken after the run.
void OpenQuickSaveAfterRun(TForm1& form, const std::string& argument);
