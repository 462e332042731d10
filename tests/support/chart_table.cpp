// Report tables for chart and completeness tests.
#include "support/chart_table.h"

#include "output/table/table_columns.h"
#include "platform/format_settings.h"
#include "reports/report_records.h"
#include "support/temp_dir.h"

ReportTable MakeChartTable(int kind, TDateTime start, int rows,
                           const std::vector<ChartColumnCells>& columns) {
    // Format settings are reset so each table is formatted the same whatever an earlier test left
    // in them.
    CurrentFormatSettings() = FormatSettings{};
    TempDir dir;
    ReportRecords records;
    records.RepI.ModuleReportPath = dir / "module.ini";
    records.RepI.ArchiveKind = kind;
    records.RepI.DateFormat = "DD.MM.YY HH:NN";
    records.RepO.DateTitle = "Дата";
    records.RepO.SummaryCaption = "Итого";
    // end is start moved on by rows periods; for example, kind 0 with rows 3 takes three hourly
    // steps.
    TDateTime end = start;
    for (int i = 0; i < rows; ++i)
        end = NextPeriod(kind, end);
    if (kind == 2)
        end += 4;  // months are counted from the 1st to the 5th
    ReportTable table;
    SetUpRows(table, records, start, end);
    for (const ChartColumnCells& cells : columns) {
        S_colO column;
        // The Id is the number of columns already in the table, so each added column gets the next
        // position.
        column.Id = static_cast<int>(table.Columns.size());
        column.Title = cells.Title;
        column.ArchiveParam = cells.ArchiveParam;
        AddColumn(table, column);
        TableColumn& added = table.Columns.back();
        // Data rows start at 1, so given cell k goes to row k+1; cells past rows are dropped and
        // the rest keep their " - ".
        for (size_t row = 0; row < cells.Cells.size() && row < static_cast<size_t>(rows); ++row)
            added.Cells[row + 1] = cells.Cells[row];
        added.Cells[table.SummaryRow()] = "999";
    }
    return table;
}

// First column: 'e' gives " - ", 'o' gives " ***", any other letter "1,5". Second column: 'c'
// gives "2,5", 'o' gives " ***", any other " - ". Example: "cpe" gives first {1,5; 1,5; -} and
// second {2,5; -; -}.
ReportTable MakeFillTable(int kind, TDateTime start, const std::string& pattern) {
    ChartColumnCells first{"Q", {}}, second{"T", {}};
    for (const char fill : pattern) {
        first.Cells.push_back(fill == 'e' ? " - " : fill == 'o' ? " ***" : "1,5");
        second.Cells.push_back(fill == 'c' ? "2,5" : fill == 'o' ? " ***" : " - ");
    }
    return MakeChartTable(kind, start, static_cast<int>(pattern.size()), {first, second});
}
