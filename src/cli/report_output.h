// velorm-cli report's outputs of a built table: text on standard output and the CSV file.
#pragma once

#include <string>

#include "output/table/report_table.h"

// The table as lines of cells joined by a tab, each line ending in "\n".
std::string TabSeparatedText(const ReportTable& table);
// The table with its columns padded to their widest cell, for a terminal.
std::string AlignedText(const ReportTable& table);
// The table as CSV: UTF-8 with a byte-order mark, cells joined by ";" (quoted when they hold
// ";", a quote or a line break), lines ending in "\r\n".
std::string CsvText(const ReportTable& table);
