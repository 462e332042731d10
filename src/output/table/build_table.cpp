// Building the report table: rows, columns, values from files or the link, summaries.
#include "output/table/build_table.h"

#include <algorithm>
#include <set>

#include "comm/device/read_archive.h"
#include "model/flash/archive_image.h"
#include "model/flash/read_archive.h"
#include "output/table/period.h"
#include "output/table/result_codes.h"
#include "output/table/table_columns.h"
#include "output/table/table_values.h"
#include "platform/ini_file.h"
#include "reports/report_columns.h"
#include "reports/report_keys.h"
#include "reports/report_settings.h"

namespace {

// Indexes of the descriptor's Column<i> sections below the column count, in order. Only these
// can give a usable column, so an absurd count costs nothing.
std::set<int> ColumnIndexes(const IniFile& descriptor, int columnCount) {
    std::set<int> indexes;
    for (const std::string& section : descriptor.ReadSections()) {
        // Accepts names such as "Column7" or "COLUMN12": more than six characters, the first six
        // matching "column" in either case, and the rest all digits. The 15-character cap leaves
        // at most nine digits, so stoll below cannot overflow and the index fits an int.
        if (section.size() <= 6 || section.size() > 15 ||
            !std::equal(section.begin(), section.begin() + 6, "column",
                        [](char a, char b) { return (a | 0x20) == b; }) ||
            section.find_first_not_of("0123456789", 6) != std::string::npos)
            continue;
        const long long index = std::stoll(section.substr(6));
        // Only digits are accepted, so the index is never negative. The set sorts the indexes and
        // merges duplicates such as "Column1" and "Column01".
        if (index < columnCount)
            indexes.insert(static_cast<int>(index));
    }
    return indexes;
}

// Holds everything one column's reading needs: gridColumn is the column's index in table.Columns,
// and share is its slice of the progress bar.
struct ColumnRead {
    ReportTable& table;
    const S_colO& column;
    const ValueFormat& format;
    int gridColumn;
    TDateTime start, end;
    BuildProgress& progress;
    RowLookup& rows;
    double share;  // percents of this column
};

// The usable report columns among the descriptor's column indexes, in order, each as LoadColumn
// gives it.
std::vector<S_colO> UsableColumns(const IniFile& descriptor, const IniFile& module,
                                  const std::set<int>& indexes, ReportRecords& records) {
    std::vector<S_colO> columns;
    // LoadColumn refills records.ColO on each call, so each usable column is copied out before the
    // next index overwrites it.
    for (const int i : indexes)
        if (LoadColumn(descriptor, module, i, records))
            columns.push_back(records.ColO);
    return columns;
}

// The blocks of the columns in each archive file, in file order.
using FileBlocks = std::vector<ArchiveBlocksReading>;

// Reads each archive file once for the blocks of all the columns.
FileBlocks ReadFiles(const TableSource& source, const std::vector<S_colO>& columns, int kind,
                     TDateTime start, TDateTime end) {
    // Keeps only distinct parameters, so each file is scanned once however many columns share a
    // parameter.
    std::set<uint16_t> ids;
    for (const S_colO& column : columns)
        ids.insert(static_cast<uint16_t>(column.ArchiveParam));
    FileBlocks blocks;
    const auto read = [&](const ArchiveImage& image) {
        blocks.push_back(ReadArchiveBlocks(image, ids, kind, start, end));
    };
    if (source.ArchiveImages)
        std::for_each(source.ArchiveImages->begin(), source.ArchiveImages->end(), read);
    else
        for (const std::string& file : *source.ArchiveFiles)
            read(LoadArchiveImage(file));
    return blocks;
}

// Puts the column's records of every archive file; false with detail when a file ended
// before the column's block.
bool PutFileRecords(const ColumnRead& c, const FileBlocks& files, std::string& detail) {
    // Splits the column's share evenly over the files, and each file's part over three steps: 10%
    // before the block lookup, 20% after it and 70% over its records. Example: share 25 and two
    // files give 1.25, 2.5 and 8.75.
    const double perFile = c.share / static_cast<double>(files.size());
    for (const ArchiveBlocksReading& file : files) {
        c.progress.Advance(perFile * 0.1);
        const ArchiveReading* reading = nullptr;
        try {
            // Block throws ArchiveReadError when the file ended before this parameter's block; its
            // message becomes the detail and the build stops.
            reading = &file.Block(static_cast<uint16_t>(c.column.ArchiveParam));
        } catch (const ArchiveReadError& e) {
            detail = e.what();
            return false;
        }
        c.progress.Advance(perFile * 0.2);
        const size_t m = reading->Count();
        for (size_t k = 0; k < m; ++k) {
            const int row = c.rows.Row(reading->Times[k]);
            // Skips records whose period has no row in the table (kRowNotFound).
            if (row < kNoRow)
                PutValue(c.table, c.gridColumn, row, reading->Values[k], c.format);
            c.progress.Advance(perFile * 0.7 / static_cast<double>(m));
        }
        // A file without records still moves the bar by its full 70%, so the column's total stays
        // equal to share.
        if (m == 0)
            c.progress.Advance(perFile * 0.7);
    }
    return true;
}

// Reads the column's consecutive records over the link; false with detail when there are
// none. Records beyond the last data row are ignored.
bool ReadFromLink(const ColumnRead& c, const TableSource& source, std::string& detail) {
    c.progress.Advance(c.share * 0.1);
    std::vector<double> values;
    TDateTime first = 0;
    // ClockDifference is computer time minus controller time, so this estimates the controller's
    // current time.
    TDateTime clock = Now() - source.ClockDifference;
    int count = 0;
    ReadArchive(source.NetworkNumber, c.table.Kind, c.column.ArchiveParam, c.column.ArchiveDepth,
                detail, first, clock, count, -1, values, c.start, c.end, source.ParamF022,
                source.ParamF023);
    const int m = std::min(count, static_cast<int>(values.size()));
    if (m <= 0)
        return false;
    c.progress.Advance(c.share * 0.2);
    // Link records are consecutive periods, so only the first time is looked up and record k goes
    // to row row0 + k; PutValue drops rows past the last data row.
    const int row0 = c.rows.Row(first);
    for (int k = 0; k < m; ++k) {
        // When the first record's period has no row, the whole column keeps its " - " cells.
        if (row0 < kNoRow)
            PutValue(c.table, c.gridColumn, row0 + k, values[k], c.format);
        c.progress.Advance(c.share * 0.7 / m);
    }
    return true;
}

}  // namespace

TableBuildResult BuildReportTable(ReportTable& table, ReportRecords& records,
                                  const TableSource& source, TDateTime start, TDateTime end,
                                  const TableProgress& progress) {
    const IniFile descriptor(records.RepI.DescriptorPath);
    const IniFile module(records.RepI.ModuleReportPath);
    // The report counts as loaded from here on; only a failed column read below resets it, and the
    // early refusals leave it set.
    LoadReportSettings(descriptor, module, records);
    records.Loaded = true;
    const int kind = records.RepI.ArchiveKind;
    start = PeriodStart(kind, 1, start);
    end = PeriodStart(kind, 5, end);
    // Refuses 3000 or more periods before the table is touched; SetUpRows later caps the rows at
    // kMaxPeriods (2999).
    if (PeriodCount(kind, start, end) >= kNoRow)
        return {rrTooManyRows, ""};

    const std::set<int> indexes = ColumnIndexes(descriptor, records.RepO.ColumnCount);
    // Exactly kMaxReportColumns sections are still allowed; more are refused with the message and
    // the table is left unchanged.
    if (const std::string limit = ColumnLimitText(indexes.size()); !limit.empty())
        return {rrNoColumns, limit};

    BuildProgress bar(progress);
    // From here the table is rebuilt: SetUpRows clears it and adds the date column with one label
    // per row.
    SetUpRows(table, records, start, end);
    const std::vector<S_colO> columns = UsableColumns(descriptor, module, indexes, records);
    const bool fromFiles = source.ArchiveFiles || source.ArchiveImages;
    const FileBlocks files =
        fromFiles ? ReadFiles(source, columns, kind, start, end) : FileBlocks{};
    // Built after SetUpRows because it caches the rows of the labels just made; adding columns
    // does not change rows, so the cache stays valid.
    RowLookup rows(table);
    // Example: four usable columns get 25% each. With no columns the loop does not run and this
    // value is unused.
    const double share = columns.empty() ? 100 : 100.0 / static_cast<double>(columns.size());
    for (const S_colO& column : columns) {
        AddColumn(table, column);
        const ValueFormat format = ParseValueFormat(column.Format);
        const ColumnRead read{table, column, format, static_cast<int>(table.Columns.size()) - 1,
                              start, end,    bar,    rows,
                              share};
        std::string detail;
        const bool read_ok =
            fromFiles ? PutFileRecords(read, files, detail) : ReadFromLink(read, source, detail);
        if (!read_ok) {
            // A failed column discards the whole table, including the columns already filled.
            ClearTable(table);
            records.Loaded = false;
            return {rrNoArchives, detail};
        }
        PutSummary(table, read.gridColumn, column.Summary, format);
    }
    // Inserts the numbering column at the front only after all reads, because it shifts every grid
    // index captured in gridColumn.
    if (records.RepI.NumberingColumn)
        AddNumberingColumn(table, records);
    bar.Set(100);
    return {};
}

std::string ColumnLimitText(size_t count) {
    if (count <= kMaxReportColumns)
        return "";
    return "Отчетная форма содержит " + std::to_string(count) + " колонок, допускается не больше " +
           std::to_string(kMaxReportColumns);
}

std::string FormColumnLimitText(const std::string& descriptorPath) {
    const IniFile descriptor(descriptorPath);
    const int columnCount = static_cast<int>(descriptor.ReadInteger(kSecReport, kKeyColumns, 0));
    return ColumnLimitText(ColumnIndexes(descriptor, columnCount).size());
}
