// Fuzz target: a report descriptor and a module report file of any bytes (two parts of the
// input), read as a report's settings, built into a table, listed in the report tree, and read
// and written back as the link window's report page does.
#include <cstddef>
#include <cstdint>

#include "output/table/build_table.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_settings.h"
#include "reports/report_tree.h"
#include "scratch_input.h"
#include "screens/link/report_assignment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = FuzzParts(data, size);
    ReportRecords records;
    records.RepI.DescriptorPath = WriteFuzzFile("Reports/0001.ini", FuzzPart(parts, 0));
    records.RepI.ModuleReportPath = WriteFuzzFile("0002.ini", FuzzPart(parts, 1));
    records.RepI.ArchiveKind = size % 3;

    const std::vector<std::string> noFiles;
    TableSource source;
    source.ArchiveFiles = &noFiles;
    ReportTable table;
    const TDateTime start = EncodeDateTime(2024, 3, 10, 0, 0, 0);
    BuildReportTable(table, records, source, start, start + 2, [](int) {});

    ReportTree tree;
    for (int mode : {kListWithCheckBoxes, kListWithColumns})
        ListReportDescriptors(ExtractFilePath(records.RepI.DescriptorPath),
                              records.RepI.DescriptorPath, tree, mode);
    if (!tree.Nodes.empty()) {
        ReportAssignment report =
            LoadReportAssignment(nullptr, tree.Nodes.front(), records.RepI.ModuleReportPath);
        AutoAssign(nullptr, report.Columns, kAutoByColumns, false);
        std::string error;
        WriteReportAssignment(report, records.RepI.ModuleReportPath, error);
    }
    return 0;
}
