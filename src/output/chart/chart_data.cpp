// Series of a report chart from the text cells of the report table.
#include "output/chart/chart_data.h"

#include <algorithm>

#include "output/table/value_text.h"
#include "platform/files.h"
#include "platform/format_settings.h"

namespace {

bool IsOverflowText(const std::string& text) {
    // Trimmed first, so a cell shown as " ***" counts.
    return Trim(text) == "***";
}

}  // namespace

bool IsChartColumn(const ReportTable& table, int column) {
    // Any index outside the columns is false, not an error.
    return column >= 0 && column < static_cast<int>(table.Columns.size()) &&
           table.Columns[column].ArchiveParam != 0;
}

std::vector<int> ChartColumns(const ReportTable& table) {
    std::vector<int> columns;
    for (int c = 0; c < static_cast<int>(table.Columns.size()); ++c)
        if (IsChartColumn(table, c))
            columns.push_back(c);
    return columns;
}

// Place is the column's index among all the chart columns, not among the chosen ones. A column
// therefore keeps its colour whatever else is chosen. Only rows 1 … Periods are read.
ChartData BuildChartData(const ReportTable& table, const std::vector<int>& columns) {
    ChartData chart;
    chart.Kind = table.Kind;
    chart.Bars = table.Kind != 0;
    chart.Times = PeriodStarts(table.Kind, table.Start, table.Periods);
    const char separator = CurrentFormatSettings().DecimalSeparator;
    bool any = false;
    const std::vector<int> chartColumns = ChartColumns(table);
    for (const int c : columns) {
        const auto place = std::find(chartColumns.begin(), chartColumns.end(), c);
        if (place == chartColumns.end())
            continue;
        ChartSeries series{
            c, static_cast<int>(place - chartColumns.begin()), table.Columns[c].Title, {}};
        series.Values.reserve(table.Periods);
        for (int row = 1; row <= table.Periods; ++row) {
            const std::string& text = table.Cell(c, row);
            if (const auto value = ParseValueText(text, separator)) {
                series.Values.push_back(*value);
                // The first number sets both bounds, and later numbers only widen them. With no
                // numbers at all, Low and High stay 0.
                chart.Low = any ? std::min(chart.Low, *value) : *value;
                chart.High = any ? std::max(chart.High, *value) : *value;
                any = true;
            } else {
                // Text that is neither a number nor "***" becomes a gap.
                series.Values.push_back(IsOverflowText(text) ? kChartOverflow : kChartGap);
            }
        }
        chart.Series.push_back(std::move(series));
    }
    return chart;
}
