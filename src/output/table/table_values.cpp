// Row lookup, value cells and column totals of the report table.
#include "output/table/table_values.h"

#include <cmath>

#include "reports/report_keys.h"

namespace {

constexpr double kOverflowValue = 3.0e30;

}  // namespace

int RowForTime(const ReportTable& table, TDateTime t) {
    const auto found = table.LabelRows.find(DateLabel(table.Kind, false, t, table.Patterns));
    return found == table.LabelRows.end() ? kRowNotFound : found->second;
}

int RowLookup::Row(TDateTime t) {
    // NaN never equals itself, so it is looked up directly rather than cached under a key that
    // could never be found again.
    if (std::isnan(t))
        return RowForTime(table_, t);
    // Inserts a placeholder and does the label lookup only for a time not seen before.
    const auto [at, added] = rows_.try_emplace(t, 0);
    if (added)
        at->second = RowForTime(table_, t);
    return at->second;
}

bool PutValue(ReportTable& table, int column, int row, double value, const ValueFormat& format) {
    // Rows such as kRowNotFound, or a link record beyond the last period, fall outside 1 …
    // Periods.
    if (row < 1 || row > table.Periods)
        return false;
    std::string& cell = table.Columns[column].Cells[row];
    if (std::isnan(value)) {
        cell = " - ";
        return false;
    }
    if (value > kOverflowValue) {
        cell = " ***";
        return false;
    }
    return SetValueText(cell, format, value, CurrentFormatSettings().DecimalSeparator);
}

std::pair<double, int> ColumnTotal(const ReportTable& table, int column) {
    const char separator = CurrentFormatSettings().DecimalSeparator;
    double sum = 0;
    int count = 0;
    for (int row = 1; row <= table.Periods; ++row)
        if (const auto value = ParseValueText(table.Cell(column, row), separator)) {
            sum += *value;
            ++count;
        }
    // Keeps the average's divisor nonzero: an empty column averages 0 / 1 = 0.
    if (sum == 0 && count == 0)
        count = 1;
    return {sum, count};
}

void PutSummary(ReportTable& table, int column, const std::string& summaryKind,
                const ValueFormat& format) {
    const auto [sum, count] = ColumnTotal(table, column);
    const char separator = CurrentFormatSettings().DecimalSeparator;
    // The summary row is Periods + 1, the last cell of the column.
    std::string& cell = table.Columns[column].Cells[table.SummaryRow()];
    if (summaryKind == kSummarySum)
        cell = FormatValue(format, sum, separator);
    else if (summaryKind == kSummaryAverage)
        cell = FormatValue(format, sum / count, separator);
    else if (summaryKind == kSummaryNone)
        cell = " - ";
    else
        cell.clear();
}
