// velorm-cli report --pdf and --frp: the blank of a built report written as the view window
// writes it and as the preview saves it.
#pragma once

#include <string>

#include "output/table/report_table.h"
#include "reports/report_records.h"

// Takes the module's serial number and type from its task queue, sets up the header as the
// view window does after a table build (the stored special header when the report asks for
// it, the numbering column in its stored style), prepares the blank and writes it atomically
// as PDF to pdfPath and as a prepared-report file (.frp, which the preview opens) to frpPath,
// each when its path is not empty. Returns the exit code: 0 written, 74 failed (the reason on
// standard error).
int WriteReportBlankFiles(const ReportTable& table, ReportRecords records,
                          const std::string& pdfPath, const std::string& frpPath);
