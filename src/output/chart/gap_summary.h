// How complete the rows of a report table are: rows with every value, with some values and
// with none, and the runs of rows that miss values.
#pragma once

#include <string>
#include <vector>

#include "output/table/report_table.h"
#include "platform/date_time.h"

enum class RowFill { Complete, Partial, Empty };

// Consecutive data rows first … last (1 … n) of the same fill.
struct GapRun {
    RowFill Fill = RowFill::Empty;
    int First = 0, Last = 0;
    int Rows() const { return Last - First + 1; }
};

struct GapSummary {
    int Kind = 0;
    int Expected = 0;  // data rows of the period
    int Complete = 0, Partial = 0, Empty = 0;
    // The runs of partial rows and of empty rows, in row order.
    std::vector<GapRun> Runs;
    std::vector<TDateTime> Times;  // start of each data row's period

    bool HasMissingRows() const { return Partial + Empty > 0; }
    // The longest run of empty rows (the first of equal ones); nullptr when there is none.
    const GapRun* LongestEmptyRun() const;
};

// Counts the data rows by the values of the report columns (IsChartColumn): a value is
// missing when its cell shows " - " or nothing; " ***" is a value. A table without report
// columns has only empty rows.
GapSummary SummariseGaps(const ReportTable& table);

// The start of a row's period as the summary shows it: "05.06.24 09:00" hourly, "05.06.24"
// daily, "06.2024" monthly.
std::string GapTimeText(const GapSummary& summary, int row);
// "нет данных 05.06.24 09:00 – 05.06.24 11:00, 3 ч" (units "ч", "сут", "мес").
std::string GapRunText(const GapSummary& summary, const GapRun& run);
// The completeness line: "Строк 24: полных 21, неполных 1, пустых 2", followed by
// "; нет данных …" of the longest empty run when there is one.
std::string CompletenessText(const GapSummary& summary);
