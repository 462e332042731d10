// Report tables made in memory for chart and completeness tests: the date rows of a period
// and report columns whose cells are given as the table shows them.
#pragma once

#include <string>
#include <vector>

#include "output/table/report_table.h"
#include "platform/date_time.h"

struct ChartColumnCells {
    std::string Title;
    std::vector<std::string> Cells;  // data rows 1 … n; missing ones stay " - "
    int ArchiveParam = 0x101;        // 0: a column without an archive parameter for the kind
};

// A table of kind (0 hourly, 1 daily, 2 monthly) with rows periods from start, date format
// "DD.MM.YY HH:NN", summary caption "Итого" and the given columns (summary cells "999").
ReportTable MakeChartTable(int kind, TDateTime start, int rows,
                           const std::vector<ChartColumnCells>& columns);

// Two report columns with the rows given by a pattern: 'c' both values, 'p' the first only,
// 'e' none, 'o' both " ***".
ReportTable MakeFillTable(int kind, TDateTime start, const std::string& pattern);
