// Benchmark: hourly report tables of 750, 1,500 and 2,999 rows with 32 columns built from a
// flash-disk file: time and peak memory, per row too.
#include <chrono>
#include <cstdio>

#include "bench_support.h"
#include "model/flash/archive_writer.h"
#include "output/table/build_table.h"
#include "support/temp_dir.h"

namespace {

// Each column is one archive block, with ids running from 0x100 to 0x11F.
constexpr int kColumns = 32;
constexpr int kRowCounts[] = {750, 1500, 2999};
// TDateTime counts in days, so one hour is 1/24 of a day.
constexpr double kHour = 1.0 / 24;

// One hourly file whose blocks 0x100 … hold rows + 1 records ending at last.
std::string WriteHourlyFile(const TempDir& dir, TDateTime last, int rows) {
    ArchiveFileSpec file;
    // The file's own time is one hour after its newest record.
    file.FileTime = last + kHour;
    for (int c = 0; c < kColumns; ++c) {
        ArchiveBlockSpec block;
        block.BlockId = static_cast<uint16_t>(0x100 + c);
        // Depth is rows + 1 so the range from start to end is covered at both ends: 750 rows give
        // 751 records.
        block.Depth = rows + 1;
        block.BlockTime = last;
        block.Step = static_cast<float>(kHour);
        // The values vary by column (c * 100) and repeat every 97 records.
        for (int r = 0; r <= rows; ++r)
            block.Records.push_back(RecordOf(static_cast<float>(c * 100 + r % 97) / 7.0f));
        file.Blocks.push_back(std::move(block));
    }
    const std::string path = dir / "ARC_01.HNS";
    // An empty path means the file could not be written.
    return WriteArchiveFile(path, file) ? path : "";
}

// Builds a table of the given rows from a file written for it and prints the figures.
bool Measure(int rows) {
    TempDir dir;
    const TDateTime start = EncodeDateTime(2024, 1, 1, 0, 0, 0);
    // The end lies one hour per row after the start: 750 rows span 31.25 days.
    const TDateTime end = start + rows * kHour;
    const std::vector<std::string> files = {WriteHourlyFile(dir, end, rows)};
    ReportRecords records;
    records.RepI.DescriptorPath = dir / "00000001.ini";
    records.RepI.ModuleReportPath = dir / "module.ini";
    // The descriptor files describe the same 32 blocks from 0x100 with rows + 1 records, matching
    // the archive file.
    WriteHourlyReportFiles(records.RepI.DescriptorPath, records.RepI.ModuleReportPath, kColumns,
                           0x100, rows + 1);

    // The peak taken before the build is subtracted from the peak after it, and that difference is
    // divided by rows for the per-row memory figure.
    const long before = PeakKiB();
    ReportTable table;
    TableSource source;
    source.ArchiveFiles = &files;
    const double processor0 = 1e3 * ProcessorSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    const TableBuildResult result = BuildReportTable(table, records, source, start, end, nullptr);
    const auto t1 = std::chrono::steady_clock::now();
    const double processor = 1e3 * ProcessorSeconds() - processor0;
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    std::printf(
        "report table, flash: %4d rows x %zu columns, code %d: %6.1f ms (processor %.1f ms), "
        "%.2f us per row; peak memory %ld KiB (%ld KiB before the build), %.2f KiB per row\n",
        table.Periods, table.Columns.size(), result.Code, ms, processor, 1000 * ms / rows,
        PeakKiB(), before, double(PeakKiB() - before) / rows);
    return result.Code == 0;
}

}  // namespace

int main() {
    std::printf("wall-clock times on a shared machine: expect noise of tens of percent\n");
    bool ok = true;
    for (const int rows : kRowCounts)
        ok = InChild([rows] { return Measure(rows); }) && ok;
    return ok ? 0 : 1;
}
