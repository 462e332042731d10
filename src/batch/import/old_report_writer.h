// Writes report files of the older format, as the older program left them (the demo world's
// old reports and the import's test files are made with it).
#pragma once

#include <string>
#include <vector>

#include "batch/import/old_report_file.h"

struct OldReportSource {
    OldReport Report;         // Header and Footer lines go into the two text files
    std::string HeaderValue;  // Common/Header as written; not written when empty
    std::string FooterValue;  // Common/Sub as written; not written when empty
    bool Cp1251 = true;       // the older program's code page, else UTF-8
};

// Writes the .rpt file (CR LF lines) and, beside it, the header and signature lines under the
// file-name part of HeaderValue and FooterValue when there are lines. Creates the file's
// directory. False when something cannot be written.
bool WriteOldReportFile(const std::string& path, const OldReportSource& source);
