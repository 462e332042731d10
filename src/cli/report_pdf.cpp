// Writing the blank of a built report as a PDF file for velorm-cli.
#include "cli/report_pdf.h"

#include <cstdio>

#include "cli/exit_codes.h"
#include "output/print/report_blank_pdf.h"

int WriteReportPdf(const ReportTable& table, ReportRecords records, const std::string& path) {
    std::string error;
    if (!WriteReportBlankPdf(table, records, path, error)) {
        std::fprintf(stderr, "velorm-cli report: %s\n", error.c_str());
        return kExitCannotWrite;
    }
    return kExitSuccess;
}
