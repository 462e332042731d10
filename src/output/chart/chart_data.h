// The chart of a report table: one series per chosen report column over the periods of the
// data rows, with missing and overflowing values kept apart from the numbers.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "output/table/report_table.h"
#include "platform/date_time.h"

// A point of a series that the table shows as " - " (or as anything that is not a number).
inline constexpr double kChartGap = std::numeric_limits<double>::quiet_NaN();
// A point that the table shows as " ***": drawn as a mark at the top edge.
inline constexpr double kChartOverflow = std::numeric_limits<double>::infinity();

inline bool IsChartGap(double v) {
    return std::isnan(v);
}
inline bool IsChartOverflow(double v) {
    return std::isinf(v);
}

struct ChartSeries {
    int Column = 0;  // grid column of the table
    int Place = 0;   // place among the table's chart columns, which picks the series' colour
    std::string Title;
    // One point per data row 1 … n: a number, kChartGap or kChartOverflow.
    std::vector<double> Values;
};

struct ChartData {
    int Kind = 0;                  // 0 hourly, 1 daily, 2 monthly
    bool Bars = false;             // daily and monthly reports are drawn as bars, hourly as lines
    std::vector<TDateTime> Times;  // start of each data row's period
    std::vector<ChartSeries> Series;
    // Range of the numbers of every series (both 0 when there is none).
    double Low = 0, High = 0;
};

// A report column with an archive parameter: its cells are numbers, " - " or " ***". The date
// and numbering columns are not.
bool IsChartColumn(const ReportTable& table, int column);
// Every chart column of the table, in grid order.
std::vector<int> ChartColumns(const ReportTable& table);

// The series of the given grid columns (those that are not chart columns are left out) over
// the data rows; the summary row is never a point. Cells are read with the current decimal
// separator, as the table's totals are.
ChartData BuildChartData(const ReportTable& table, const std::vector<int>& columns);
