// The report view window's preview and PDF export of the blank it shows.
#include "output/header/header_file.h"
#include "output/print/pdf_naming.h"
#include "output/print/pdf_save.h"
#include "output/print/print_bridge.h"
#include "output/print/report_blank_pdf.h"
#include "output/ui/preview_window.h"
#include "output/ui/report_view_window.h"
#include "platform/prompts.h"
#include "reports/report_records.h"
#include "reports/report_settings.h"

namespace {

// Tells the user which columns the blank cannot show across its page.
void WarnColumnsPastPage(const ReportTable& table, const S_repO& options) {
    // No prompt appears when ColumnsPastPageText returns an empty text.
    if (const std::string cut = ColumnsPastPageText(table, options); !cut.empty())
        CurrentPrompts().Message("Velorm: Сообщение", cut, PromptIcon::Warning);
}

}  // namespace

PrintState TAprosmOt::SavedPrintState() {
    const ReportRecords& records = CurrentReport();
    SaveReportSettings(records);
    SaveHeader(header_, records);
    // The print state is made from the same records and header that were just written.
    return MakePrintState(table_, records, header_);
}

void TAprosmOt::ButtonPrepareClick() {
    TfrPreview preview(this);
    preview.setObjectName("frPreview");
    // PrepareBlank gets a freshly saved state, so the preview follows the options as the user last
    // set them.
    preview.SetReport(PrepareBlank(SavedPrintState()));
    // The warning comes before exec, because exec blocks until the preview is closed.
    WarnColumnsPastPage(table_, CurrentReport().RepO);
    preview.exec();
}

void TAprosmOt::Button2Click() {
    // When GeneratePdfName yields no name, the edit keeps whatever text it had.
    if (const auto name =
            GeneratePdfName(table_, controllerName_, CurrentReport().RepI.SerialNumber))
        Edit4->setText(QString::fromStdString(*name));
}

void TAprosmOt::Button4Click() {
    // The one result feeds both the status label and any error prompt.
    const PdfSaveResult saved = ExportPdf(SavedPrintState(), CurrentPrompts());
    LabelPdfStatus->setText(QString::fromStdString(PdfSaveStatus(saved)));
    if (!saved.Error.empty())
        CurrentPrompts().Message("Velorm: Сообщение", saved.Error, PromptIcon::Error);
    // The column warning follows only a file that was written, and it comes after any error
    // message.
    if (saved.Written)
        WarnColumnsPastPage(table_, CurrentReport().RepO);
}
