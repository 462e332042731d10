// "--open view-chart": the report view window's chart page after a reading, for a picture.
#pragma once

#include <string>

class TForm1;

// Opens the report view window over the main window, reads the first hourly report of the
// first module that reads a flash-disk directory for the 24 hours up to two hours past the
// newest archive file and shows the page "График".
void OpenViewChartAfterReading(TForm1& form, const std::string& argument);
