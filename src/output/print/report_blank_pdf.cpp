// The blank of a built report written as a PDF file.
#include "output/print/report_blank_pdf.h"

#include "model/queue/task_cl.h"
#include "output/header/header_session.h"
#include "output/print/print_bridge.h"
#include "output/reading/module_files.h"
#include "output/render/pdf_export.h"
#include "output/view/report_context.h"

namespace {
// Titles named in the message; the rest are counted.
constexpr size_t kNamedColumns = 5;
}  // namespace

// The module's serial number and type are copied into records.RepI before the header and the print
// state are built from records, so both see them.
PreparedReport PrepareReportBlank(const ReportTable& table, ReportRecords& records) {
    const Task_CL queue(FirstModuleFile(records.RepI.ModuleDir, ".tsk"));
    TakeModuleIdentity(records.RepI, queue);
    // The header lives only in this call and the print state holds a reference to it, so the blank
    // is fully prepared before the header goes out of scope.
    SpecialHeader header;
    SetUpHeader(header, table, records);
    return PrepareBlank(MakePrintState(table, records, header));
}

bool WriteReportBlankPdf(const ReportTable& table, ReportRecords& records, const std::string& path,
                         std::string& error) {
    return ExportPdf(PrepareReportBlank(table, records), path, error);
}

// Columns are laid from the left margin to the right edge, which is the paper width less the right
// margin. A column fits while its right end stays within half a page unit past that edge. For
// example, with left margin 20, right edge 770 and widths 300, 300, 200, the running ends are 320,
// 620 and 820, and 820 > 770.5, so first = 2 and the text reads "колонки 3–3 из 3:".
std::string ColumnsPastPageText(const ReportTable& table, const S_repO& options) {
    ReportTemplate report;
    SetUpPage(report, options);
    const double right = PaperWidth(report.page) - report.page.margins.right;
    double x = report.page.margins.left;
    size_t first = 0;
    while (first < table.Columns.size() && x + table.Columns[first].Width <= right + 0.5)
        x += table.Columns[first++].Width;
    // A table with no columns also gives the empty text.
    if (first == table.Columns.size())
        return "";
    std::string text = "Не поместились по ширине страницы колонки " + std::to_string(first + 1) +
                       "–" + std::to_string(table.Columns.size()) + " из " +
                       std::to_string(table.Columns.size()) + ":";
    // The message names at most kNamedColumns titles, starting at the first column that does not
    // fit.
    for (size_t c = first; c < table.Columns.size() && c < first + kNamedColumns; ++c)
        text += (c == first ? " «" : ", «") + table.Columns[c].Title + "»";
    // Columns beyond the named ones are shown only as an ellipsis.
    if (table.Columns.size() - first > kNamedColumns)
        text += " …";
    return text;
}
