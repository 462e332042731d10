// Option triples of the report parts and the stored width and options of table columns.
#include "output/view/column_options.h"

#include "platform/files.h"
#include "reports/report_columns.h"

// A reference is returned, so callers change the triple stored in records directly.
OptionTriple& GroupTriple(ReportRecords& records, OptionGroup group) {
    S_repO& o = records.RepO;
    switch (group) {
        case ogTitle:
            return o.TitleOpt;
        case ogHeader:
            return o.HeaderOpt;
        case ogFooter:
            return o.FooterOpt;
        case ogTabHead:
            return o.TabHeadOpt;
        case ogSummary:
            return o.SummaryOpt;
        // ogColumn, and any value past the listed groups, falls to the column's triple in ColO.
        default:
            return records.ColO.Options;
    }
}

bool SelectTableColumn(ReportRecords& records, const ReportTable& table, int gridColumn) {
    const int id = ColumnIdOfGridColumn(table.Ids, gridColumn);
    // Both the identifier and the index are checked before ColO is loaded, so callers can index
    // table.Columns afterwards.
    if (id < 0 || gridColumn >= static_cast<int>(table.Columns.size()))
        return false;
    LoadColumnOptions(records, id);
    return true;
}

bool SetTableColumnWidth(ReportRecords& records, ReportTable& table, SpecialHeader& header,
                         int gridColumn, int width) {
    if (!SelectTableColumn(records, table, gridColumn))
        return false;
    records.ColO.Width = width;
    table.Columns[gridColumn].Width = width;
    // The special header grid is offset by one, so table column 2 is entry 3 there; with only
    // three entries, nothing is set.
    if (static_cast<size_t>(gridColumn) + 1 < header.GridColWidths.size())
        header.GridColWidths[gridColumn + 1] = width;
    // The changes in memory stay even when saving fails, and the return value reports only the
    // write.
    return SaveColumnOptions(records);
}

bool SetTableColumnOptions(ReportRecords& records, ReportTable& table, int gridColumn,
                           const OptionTriple& options) {
    if (!SelectTableColumn(records, table, gridColumn))
        return false;
    records.ColO.Options = options;
    table.Columns[gridColumn].Options = options;
    return SaveColumnOptions(records);
}
