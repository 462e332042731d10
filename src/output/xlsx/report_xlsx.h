// A built report table as an XLSX workbook a spreadsheet takes as it is.
#pragma once

#include <string>

#include "output/table/report_table.h"
#include "platform/date_time.h"

// What the sheet says above the table.
struct XlsxIdentity {
    std::string ModuleName;  // the controller's name from its task queue
    std::string SerialText;  // factory number
    std::string ReportName;
    TDateTime From = 0, To = 0;  // the period asked for
};

// Writes one sheet: the identity lines, then the table with its titles; values as numbers
// with as many decimals as their cells show, " - " cells empty and other texts as text, the
// date column as date-times in the report's date format (as text where a label names two
// times), the summary row in bold. Written through a temporary file and a rename, so path is
// never left half written. False with the reason on failure.
bool ExportXlsx(const ReportTable& table, const XlsxIdentity& identity, TDateTime start,
                const std::string& path, std::string& error);
