// PDF file names from the report's period and controller.
#include "output/print/pdf_naming.h"

#include <algorithm>
#include <string_view>

#include "model/binary/le_fields.h"
#include "platform/files.h"

// Example: "A/B:C" becomes "A_B_C".
std::string FileNamePiece(std::string text) {
    std::replace_if(
        text.begin(), text.end(),
        [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7F ||
                   std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        },
        '_');
    // The search resumes at the replaced position, so longer runs are broken too. For example,
    // "..." becomes "__.".
    for (size_t dots = text.find(".."); dots != std::string::npos; dots = text.find("..", dots))
        text[dots] = '_';
    return text;
}

std::string PeriodFileName(const ReportTable& table) {
    // The date labels are read from row 1 and row RowCount() − 2 as the first and last data rows.
    // With fewer than three rows there is no data row.
    if (table.RowCount() < 3)
        return "";
    const int column = table.DateColumn();
    return FileNamePiece(Trim(table.Cell(column, 1))) + " - " +
           FileNamePiece(Trim(table.Cell(column, table.RowCount() - 2))) + ".pdf";
}

std::optional<std::string> GeneratePdfName(const ReportTable& table,
                                           const std::string& controllerName, uint16_t serial) {
    if (table.RowCount() < 3)
        return std::nullopt;
    return FileNamePiece(controllerName) + " (" + Hex4(serial) + ") " + PeriodFileName(table);
}
