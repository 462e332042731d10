// Benchmark: the chart of a 2,999-row hourly report with 12 report columns (daily cycles, a
// few missing hours, an overflow value; see MakeHourlyChartTable): the series and the
// completeness summary, then the chart written as SVG and as PNG in process. Prints
// milliseconds (wall clock, and processor time, which a busy machine does not inflate) and the
// memory the series take per row and series; never asserts on time.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "output/chart/chart_data.h"
#include "output/chart/chart_render.h"
#include "output/chart/gap_summary.h"

namespace {

constexpr int kRows = 2999;
constexpr int kSeries = 12;
constexpr int kRepeats = 5;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The best of kRepeats runs of work, in milliseconds.
template <typename Work>
double Best(Work work) {
    double best = 1e9;
    for (int i = 0; i < kRepeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!work())
            return -1;
        best = std::min(best, MillisecondsSince(start));
    }
    return best;
}

}  // namespace

int main() {
    const ReportTable table = MakeHourlyChartTable(kRows, kSeries);
    const std::vector<int> columns = ChartColumns(table);
    const std::string dir = std::filesystem::temp_directory_path() / "velorm-chart-bench";
    std::filesystem::create_directories(dir);
    ChartData chart;
    GapSummary gaps;
    const double series = Best([&] {
        chart = BuildChartData(table, columns);
        gaps = SummariseGaps(table);
        return true;
    });
    std::printf("chart of %d rows x %d series\n", kRows, kSeries);
    std::printf("  series and completeness:   %7.2f ms\n", series);
    const ChartLook look{1200, 600, "ТК-12 ул. Садовая, 12 · Часовая ведомость"};
    for (const char* name : {"chart.svg", "chart.png"}) {
        const std::string path = dir + "/" + name;
        std::string error;
        const double cpu0 = ProcessorSeconds();
        const double written = Best([&] { return WriteChartFile(path, chart, gaps, look, error); });
        const double processor = (ProcessorSeconds() - cpu0) * 1000 / kRepeats;
        if (written < 0) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("  %-26s %7.2f ms (processor %.2f ms on average), %ld KiB\n",
                    (std::string(name) + " written:").c_str(), written, processor,
                    static_cast<long>(std::filesystem::file_size(path) / 1024));
    }
    const size_t bytes = chart.Times.capacity() * sizeof(TDateTime) +
                         chart.Series.size() * sizeof(ChartSeries) + [&] {
                             size_t values = 0;
                             for (const ChartSeries& s : chart.Series)
                                 values += s.Values.capacity() * sizeof(double);
                             return values;
                         }();
    std::printf("  series memory:             %7.1f bytes per row and series\n",
                static_cast<double>(bytes) / (kRows * kSeries));
    std::printf("  peak memory:               %7ld KiB\n", PeakKiB());
    std::filesystem::remove_all(dir);
    return 0;
}
