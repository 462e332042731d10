// Old report files and module directories for the import tests, built in code.
#pragma once

#include <string>

#include "batch/import/old_report_writer.h"
#include "support/temp_dir.h"

// An hourly old report with a summary caption, header and signature files ("shapka.txt",
// "podpis.txt") and three columns: a sum with 3 decimals and width 80, an average with 1
// decimal and no width, and one whose summary kind (5) the import does not know.
OldReportSource SampleOldReport(bool cp1251 = true);

// A module directory <relative> under dir holding <relative>.tsk with the given queue name
// (UTF-8 here, stored in cp1251) and module number, and, when withReports, an empty Reports
// directory. Returns the module directory.
std::string MakeImportModule(const TempDir& dir, const std::string& relative,
                             const std::string& queueName, uint16_t moduleNumber,
                             bool withReports = true);
