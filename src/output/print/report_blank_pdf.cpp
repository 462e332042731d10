// The blank of a built report written as a PDF file.
#include "output/print/report_blank_pdf.h"

#include "model/queue/task_cl.h"
#include "output/header/header_session.h"
#include "output/print/print_bridge.h"
#include "output/reading/module_files.h"
#include "output/render/pdf_export.h"
#include "output/view/report_context.h"

PreparedReport PrepareReportBlank(const ReportTable& table, ReportRecords& records) {
    const Task_CL queue(FirstModuleFile(records.RepI.ModuleDir, ".tsk"));
    TakeModuleIdentity(records.RepI, queue);
    SpecialHeader header;
    SetUpHeader(header, table, records);
    return PrepareBlank(MakePrintState(table, records, header));
}

bool WriteReportBlankPdf(const ReportTable& table, ReportRecords& records, const std::string& path,
                         std::string& error) {
    return ExportPdf(PrepareReportBlank(table, records), path, error);
}
