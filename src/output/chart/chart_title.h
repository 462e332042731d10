// The title of a report chart: module, report and the period of the table's rows.
#pragma once

#include <string>

#include "output/table/report_table.h"

// "ТК-12 ул. Садовая, 12 · Часовая ведомость · 10.03.24 00:00 – 10.03.24 06:00": the period
// runs from the start of the first row to the end of the last (empty names are left out).
std::string ChartTitle(const std::string& moduleName, const std::string& reportName,
                       const ReportTable& table);
