// Which report columns the view window's chart page draws, kept per module report file in the
// file's section of this program's own additions, which other tools reading the file ignore.
#pragma once

#include <string>
#include <vector>

#include "output/table/report_table.h"

// The section and key: the identifiers of the report columns left out of the chart.
inline constexpr const char* kSecVelorm = "Velorm";
inline constexpr const char* kKeyChartHidden = "ChartHidden";

// The column identifiers stored as left out (none when the key is absent or unreadable; a
// malformed entry is skipped).
std::vector<int> ReadHiddenChartIds(const std::string& moduleReportPath);
// Stores them ("3,5"; an empty list removes the key); false when the file could not be written.
bool SaveHiddenChartIds(const std::string& moduleReportPath, const std::vector<int>& ids);

// The grid columns of the table's report columns whose identifiers are not hidden.
std::vector<int> ShownChartColumns(const ReportTable& table, const std::vector<int>& hiddenIds);
