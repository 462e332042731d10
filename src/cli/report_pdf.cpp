// Writing the blank of a built report as a PDF file and as a prepared-report file for
// velorm-cli.
#include "cli/report_pdf.h"

#include <cstdio>

#include "cli/exit_codes.h"
#include "output/engine/frp_file.h"
#include "output/print/report_blank_pdf.h"
#include "output/render/pdf_export.h"

int WriteReportBlankFiles(const ReportTable& table, ReportRecords records,
                          const std::string& pdfPath, const std::string& frpPath) {
    const PreparedReport blank = PrepareReportBlank(table, records);
    std::string error;
    if ((!pdfPath.empty() && !ExportPdf(blank, pdfPath, error)) ||
        (!frpPath.empty() && !SavePreparedReport(blank, frpPath, error))) {
        std::fprintf(stderr, "velorm-cli report: %s\n", error.c_str());
        return kExitCannotWrite;
    }
    if (const std::string cut = ColumnsPastPageText(table, records.RepO); !cut.empty())
        std::fprintf(stderr, "velorm-cli report: %s\n", cut.c_str());
    return kExitSuccess;
}
