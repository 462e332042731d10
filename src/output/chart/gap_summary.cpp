// Counting complete, partial and empty rows of a report table and their runs.
#include "output/chart/gap_summary.h"

#include "output/chart/chart_data.h"
#include "output/chart/period_text.h"
#include "platform/files.h"

namespace {

bool IsMissingText(const std::string& text) {
    const std::string trimmed = Trim(text);
    return trimmed.empty() || trimmed == "-";
}

// A row with no present cells is Empty, and so is every row when the column list is empty. A row
// is Complete only when every column has a value.
RowFill FillOfRow(const ReportTable& table, const std::vector<int>& columns, int row) {
    int present = 0;
    for (const int c : columns)
        if (!IsMissingText(table.Cell(c, row)))
            ++present;
    if (present == 0)
        return RowFill::Empty;
    return present == static_cast<int>(columns.size()) ? RowFill::Complete : RowFill::Partial;
}

// The unit depends on kind: hours, days or months for 0, 1, 2. Any other kind gets an empty unit.
const char* PeriodUnit(int kind) {
    static const char* const kUnits[] = {"ч", "сут", "мес"};
    return kind >= 0 && kind <= 2 ? kUnits[kind] : "";
}

}  // namespace

// The result points into Runs, so it is valid only while Runs is unchanged.
const GapRun* GapSummary::LongestEmptyRun() const {
    const GapRun* longest = nullptr;
    for (const GapRun& run : Runs)
        if (run.Fill == RowFill::Empty && (!longest || run.Rows() > longest->Rows()))
            longest = &run;
    return longest;
}

GapSummary SummariseGaps(const ReportTable& table) {
    GapSummary s;
    s.Kind = table.Kind;
    s.Expected = table.Periods;
    s.Times = PeriodStarts(table.Kind, table.Start, table.Periods);
    const std::vector<int> columns = ChartColumns(table);
    // Data rows are numbered from 1, and row r has its start time in Times[r - 1], as GapTimeText
    // reads it.
    for (int row = 1; row <= table.Periods; ++row) {
        const RowFill fill = FillOfRow(table, columns, row);
        (fill == RowFill::Complete ? s.Complete : fill == RowFill::Partial ? s.Partial : s.Empty)++;
        if (fill == RowFill::Complete)
            continue;
        // A run grows only by the next row with the same fill. A complete row or a change of fill
        // starts a new run. For example, rows 3 and 4 empty, 5 complete and 6 empty give the runs
        // 3 … 4 and 6 … 6.
        if (!s.Runs.empty() && s.Runs.back().Fill == fill && s.Runs.back().Last == row - 1)
            s.Runs.back().Last = row;
        else
            s.Runs.push_back({fill, row, row});
    }
    return s;
}

std::string GapTimeText(const GapSummary& summary, int row) {
    // A row outside 1 … Times.size() gives an empty text.
    if (row < 1 || row > static_cast<int>(summary.Times.size()))
        return "";
    return PeriodStartText(summary.Kind, summary.Times[row - 1]);
}

std::string GapRunText(const GapSummary& summary, const GapRun& run) {
    // Example: an hourly run of rows 9 … 11 ends with ", 3 ч", since Rows() is 11 − 9 + 1.
    return "нет данных " + GapTimeText(summary, run.First) + " – " +
           GapTimeText(summary, run.Last) + ", " + std::to_string(run.Rows()) + " " +
           PeriodUnit(summary.Kind);
}

std::string CompletenessText(const GapSummary& summary) {
    std::string text = "Строк " + std::to_string(summary.Expected) + ": полных " +
                       std::to_string(summary.Complete) + ", неполных " +
                       std::to_string(summary.Partial) + ", пустых " +
                       std::to_string(summary.Empty);
    const GapRun* longest = summary.LongestEmptyRun();
    return text + (longest ? "; " + GapRunText(summary, *longest) : "");
}
