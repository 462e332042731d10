// Benchmark: report blanks of 750, 1,500 and 2,999 rows by 12 columns and the 12,000-row
// sample, prepared by the print bridge and exported to PDF: time and peak memory, per row too.
// When soffice is on the path the same tables, as CSV, are converted to PDF by the office
// suite for comparison (whole processes of its side, so its start-up counts).
// Prints seconds (wall clock and processor time, which a busy machine does not inflate).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "output/header/header_model.h"
#include "output/print/print_bridge.h"
#include "output/render/pdf_export.h"
#include "support/print_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDataColumns = 11;  // and the date column
constexpr int kRowCounts[] = {750, 1500, 2999, 12000};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Writes the blank of the table as PDF and prints the figures; false when it fails.
bool Measure(const ReportTable& table, const std::string& path) {
    const ReportRecords records = SampleRecords();
    SpecialHeader header;
    BuildDefaultHeader(header, table, records.RepO.HeaderOpt, {});
    const long before = PeakKiB();
    const double cpu0 = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    const PreparedReport report = PrepareBlank(MakePrintState(table, records, header));
    const double prepared = SecondsSince(start);
    std::string error;
    if (!ExportPdf(report, path, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    const double total = SecondsSince(start);
    const double cpu = ProcessorSeconds() - cpu0;
    const double rows = table.Periods;
    std::printf(
        "report PDF %5d rows x %d columns: %.3f s (prepare %.3f s, PDF %.3f s), processor %.3f s,"
        " %.1f us per row; %zu pages, %.1f MiB file; peak memory %.1f MiB, %.2f KiB per row\n",
        table.Periods, kDataColumns + 1, total, prepared, total - prepared, cpu, 1e6 * total / rows,
        report.pages.size(), double(fs::file_size(path)) / (1 << 20), double(PeakKiB()) / 1024,
        double(PeakKiB() - before) / rows);
    return true;
}

// The table as the CSV file the office suite converts.
void WriteCsv(const ReportTable& table, const std::string& path) {
    std::ofstream out(path);
    for (int row = 0; row < table.RowCount(); ++row) {
        for (size_t c = 0; c < table.Columns.size(); ++c)
            out << (c ? ";" : "") << table.Cell(int(c), row);
        out << '\n';
    }
}

double OfficeSeconds(const std::string& csv, const std::string& outDir) {
    const std::string command = "soffice --headless --convert-to pdf --outdir '" + outDir + "' '" +
                                csv + "' >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    return status == 0 ? SecondsSince(start) : -1;
}

}  // namespace

// With --keep the PDFs are left in the temporary directory to be looked at.
int main(int argc, char** argv) {
    const bool keep = argc > 1 && std::string(argv[1]) == "--keep";
    const fs::path dir = fs::temp_directory_path() / "velorm-report-bench";
    fs::create_directories(dir);
    const bool office = std::system("command -v soffice >/dev/null 2>&1") == 0;
    std::printf("wall-clock times on a shared machine: expect noise of tens of percent\n");
    if (!office)
        std::printf("soffice is not on the path: no comparison with the office suite\n");
    std::vector<std::pair<double, double>> times;  // this program, the office suite
    for (const int rows : kRowCounts) {
        const ReportTable table = SampleReportTable(rows, kDataColumns);
        const std::string pdf = (dir / ("velorm-" + std::to_string(rows) + ".pdf")).string();
        const auto start = std::chrono::steady_clock::now();
        if (!InChild([&] { return Measure(table, pdf); }))
            return 1;
        const double ours = SecondsSince(start);
        if (!office)
            continue;
        const std::string csv = (dir / ("office-" + std::to_string(rows) + ".csv")).string();
        WriteCsv(table, csv);
        const double theirs = OfficeSeconds(csv, dir.string());
        if (theirs < 0)
            std::printf("soffice failed on %s\n", csv.c_str());
        else
            std::printf(
                "  office suite, same table from CSV: %.3f s (whole process); this "
                "program (child process, no start-up) %.3f s: ratio %.2f\n",
                theirs, ours, ours / theirs);
        times.emplace_back(ours, theirs);
    }
    if (times.size() == std::size(kRowCounts) && times.back().second > 0 &&
        times.front().second > 0) {
        const double rows = kRowCounts[std::size(kRowCounts) - 1] - kRowCounts[0];
        const double ours = (times.back().first - times.front().first) / rows;
        const double theirs = (times.back().second - times.front().second) / rows;
        std::printf("cost per added row: this program %.1f us, office suite %.1f us: ratio %.2f\n",
                    1e6 * ours, 1e6 * theirs, ours / theirs);
    }
    if (keep)
        std::printf("kept %s\n", dir.c_str());
    else
        fs::remove_all(dir);
    return 0;
}
