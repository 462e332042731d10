// Writing the blank of a just-built report as a PDF file, as the view window prints it.
#pragma once

#include <string>

#include "output/engine/prepared_report.h"
#include "output/table/report_table.h"
#include "reports/report_records.h"

// Takes the module's serial number and type from its task queue into records.RepI, sets up the
// header as the view window does after a table build (the stored special header when the
// report asks for it, the numbering column in its stored style) and prepares the blank's pages.
PreparedReport PrepareReportBlank(const ReportTable& table, ReportRecords& records);

// The message naming the table's columns that reach past the right margin of the blank's page
// (the blank shows them cut or not at all); empty when every column fits.
std::string ColumnsPastPageText(const ReportTable& table, const S_repO& options);

// Prepares the blank as PrepareReportBlank does and writes it to path atomically as PDF. False
// with error set when the file could not be written.
bool WriteReportBlankPdf(const ReportTable& table, ReportRecords& records, const std::string& path,
                         std::string& error);
