// PDF file names made from the report's period and controller.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "output/table/report_table.h"

// text as a piece of one file name: path delimiters, characters that file systems refuse
// (: * ? " < > |), control characters and the first dot of every ".." are written as "_".
std::string FileNamePiece(std::string text);

// "<first label> - <last label>.pdf" from the date labels of the first and last data rows,
// trimmed, each made a FileNamePiece; "" when the table has no data row.
std::string PeriodFileName(const ReportTable& table);

// "<controller> (<serial as four hex digits>) " + PeriodFileName; nothing when the table has
// no data row (the name field is then left as it was). The controller name is made a
// FileNamePiece, so the name stays one file name.
std::optional<std::string> GeneratePdfName(const ReportTable& table,
                                           const std::string& controllerName, uint16_t serial);
