// The demo world's folder of old report files, so the import can be tried at once.
#pragma once

#include <map>
#include <string>
#include <vector>

// Writes three hourly old report files with header and signature files into dir, one of them
// in the subfolder "2009", two in cp1251 and one in UTF-8. Their columns name the hourly archive
// parameters given (parameter number -> archive depth) that the demo modules have, so a report
// imported for a demo module can be read at once. Sets written to the .rpt paths; false with
// error set when something cannot be written.
bool WriteDemoOldReports(const std::string& dir, const std::map<int, int>& hourlyArchives,
                         std::vector<std::string>& written, std::string& error);
