// Benchmark: report blanks of 750, 1,500 and 2,999 rows by 12 columns and the 12,000-row
// sample, prepared by the print bridge and exported to PDF: time and peak memory, per row too.
// When soffice is on the path the same tables, as CSV, are converted to PDF by the office
// suite for comparison (whole processes of its side, so its start-up counts).
// Prints seconds (wall clock and processor time, which a busy machine does not inflate).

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

// Wall-clock and processor seconds of work done in child processes.
struct Cost {
    double wall = -1, processor = -1;
};

template <typename Work>
Cost ChildCost(Work work) {
    const double cpu0 = ChildrenProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    if (!work())
        return {};
    return {SecondsSince(start), ChildrenProcessorSeconds() - cpu0};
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

// The office suite converting the CSV file to PDF, a whole process with its start-up.
bool OfficeConvert(const std::string& csv, const std::string& outDir) {
    // The CSV filter told: ";" between cells, quotes '"', UTF-8, from line 1.
    const std::string command =
        "soffice --headless --infilter=CSV:59,34,76,1 --convert-to pdf --outdir '" + outDir +
        "' '" + csv + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace

// With --keep the PDFs are left in the temporary directory to be looked at; row counts given
// as arguments replace the default ones (to profile one size).
int main(int argc, char** argv) {
    bool keep = false;
    std::vector<int> rowCounts;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--keep")
            keep = true;
        else if (const int rows = std::atoi(argv[i]); rows > 0)
            rowCounts.push_back(rows);
    }
    if (rowCounts.empty())
        rowCounts.assign(std::begin(kRowCounts), std::end(kRowCounts));
    const fs::path dir = fs::temp_directory_path() / "velorm-report-bench";
    fs::create_directories(dir);
    const bool office = std::system("command -v soffice >/dev/null 2>&1") == 0;
    std::printf("wall-clock times on a shared machine: expect noise of tens of percent\n");
    if (!office)
        std::printf("soffice is not on the path: no comparison with the office suite\n");
    std::vector<std::pair<Cost, Cost>> costs;  // this program, the office suite
    for (const int rows : rowCounts) {
        const ReportTable table = SampleReportTable(rows, kDataColumns);
        const std::string pdf = (dir / ("velorm-" + std::to_string(rows) + ".pdf")).string();
        const Cost ours = ChildCost([&] { return InChild([&] { return Measure(table, pdf); }); });
        if (ours.wall < 0)
            return 1;
        if (!office)
            continue;
        const std::string csv = (dir / ("office-" + std::to_string(rows) + ".csv")).string();
        WriteCsv(table, csv);
        const Cost theirs = ChildCost([&] { return OfficeConvert(csv, dir.string()); });
        if (theirs.wall < 0) {
            std::printf("soffice failed on %s\n", csv.c_str());
            continue;
        }
        std::printf(
            "  office suite, same table from CSV (whole process): %.3f s, processor %.3f "
            "s; this program (child process, no start-up) / office suite: %.2f wall, "
            "%.2f processor\n",
            theirs.wall, theirs.processor, ours.wall / theirs.wall,
            ours.processor / theirs.processor);
        costs.emplace_back(ours, theirs);
    }
    if (costs.size() > 1 && costs.size() == rowCounts.size()) {
        const double rows = rowCounts.back() - rowCounts.front();
        const auto perRow = [&](double Cost::*field, bool mine) {
            const Cost& first = mine ? costs.front().first : costs.front().second;
            const Cost& last = mine ? costs.back().first : costs.back().second;
            return 1e6 * (last.*field - first.*field) / rows;
        };
        std::printf("cost per added row, wall: this program %.1f us, office suite %.1f us\n",
                    perRow(&Cost::wall, true), perRow(&Cost::wall, false));
        std::printf("cost per added row, processor: this program %.1f us, office suite %.1f us\n",
                    perRow(&Cost::processor, true), perRow(&Cost::processor, false));
    }
    if (keep)
        std::printf("kept %s\n", dir.c_str());
    else
        fs::remove_all(dir);
    return 0;
}
