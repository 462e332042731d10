// Pieces the benchmarks share.
#include "bench_support.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/ini_file.h"
#include "reports/hex_values.h"
#include "reports/report_keys.h"
#include "support/chart_table.h"

// ru_maxrss is the process's high-water mark of resident memory, so the figure never drops when
// memory is freed. On Linux it is in KiB. RUSAGE_SELF leaves child processes out.
long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double ProcessorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Seconds and nanoseconds are combined: 2 s and 500,000,000 ns give 2.5.
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double ChildrenProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    // Only children that have already been waited for are counted, so callers read this before and
    // after a waitpid or system call. The microsecond parts are summed before dividing, so 0.7 s +
    // 0.6 s of fractions correctly carry to 1.3 s.
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool InChild(const std::function<bool()>& work) {
    // Output still buffered at fork would be copied into the child and printed twice.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        const bool ok = work();
        // _exit skips stdio's own flushing, so the child's output is flushed by hand. The exit
        // code 0 or 1 is how the child's result reaches the parent.
        std::fflush(stdout);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that ends through a signal, or exits with a nonzero code, counts as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void WriteHourlyReportFiles(const std::string& descriptorPath, const std::string& modulePath,
                            int columns, int firstParam, int depth) {
    IniFile descriptor(descriptorPath);
    IniFile module(modulePath);
    descriptor.WriteInteger(kSecReport, kKeyColumns, columns);
    for (int c = 0; c < columns; ++c) {
        const std::string section = ColumnSection(c);
        // Ids and titles are 1-based: column 0 gets id 1 and title "P1".
        descriptor.WriteInteger(section, kKeyId, c + 1);
        descriptor.WriteString(section, kKeyTitle, "P" + std::to_string(c + 1));
        descriptor.WriteString(section, kKeyFormat, "%1.3f");
        // Even columns average and odd columns sum: c = 0 averages, c = 1 sums.
        descriptor.WriteString(section, kKeySummary, c % 2 ? kSummarySum : kSummaryAverage);
        // Parameters are numbered consecutively from firstParam. The "H" suffix on the archive and
        // depth keys marks the hourly archive.
        module.WriteString(ColumnIdSection(c + 1), std::string(kKeyArchive) + "H",
                           HexDigits(firstParam + c, 4));
        module.WriteInteger(ColumnIdSection(c + 1), std::string(kKeyMaxIndex) + "H", depth);
    }
    // Nothing reaches disk until Save.
    descriptor.Save();
    module.Save();
}

ReportTable MakeHourlyChartTable(int rows, int series) {
    std::vector<ChartColumnCells> columns;
    for (int c = 0; c < series; ++c) {
        ChartColumnCells column{"P" + std::to_string(c + 1), {}};
        for (int row = 0; row < rows; ++row) {
            char text[32];
            // The value is a base of 40 + 4c, plus a 24-row sine cycle of amplitude 6 phased by c,
            // plus a jitter of 0 to 0.6. At row 0, c = 0 it is 40 + 0 + 0 = 40.0.
            std::snprintf(
                text, sizeof text, "%.1f",
                40 + c * 4 + 6 * std::sin(row * 6.2831853 / 24 + c) + ((row * 37 + c) % 7) * 0.1);
            std::string cell = text;
            // The cell takes a decimal comma: "40.0" becomes "40,0".
            cell[cell.find('.')] = ',';
            // With rows = 2999, rows 999 to 1001 are empty in every column.
            const bool allMissing = row >= rows / 3 && row < rows / 3 + 3;
            // With rows = 2999, column index 1 also loses rows 1499 to 1503.
            const bool oneMissing = c == 1 && row >= rows / 2 && row < rows / 2 + 5;
            // Missing wins over overflow. Column 2 at row rows * 2 / 3 (1999 for 2999 rows) shows
            // " ***".
            column.Cells.push_back(allMissing || oneMissing        ? " - "
                                   : c == 2 && row == rows * 2 / 3 ? " ***"
                                                                   : cell);
        }
        columns.push_back(std::move(column));
    }
    // The first row is 2024-01-01 00:00.
    return MakeChartTable(0, EncodeDateTime(2024, 1, 1, 0, 0, 0, 0), rows, columns);
}
