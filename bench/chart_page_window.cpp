// Benchmark: the view window's page "График" with a 2,999-row hourly report of 12 report
// columns (daily cycles, a few missing hours, an overflow value; see MakeHourlyChartTable):
// from handing it the table to the first painted picture, on the platform Qt runs on
// (QT_QPA_PLATFORM=offscreen without a display). Prints milliseconds (wall clock and processor
// time); never asserts on time.
#include <QApplication>
#include <QPixmap>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "output/ui/report_chart_page.h"

namespace {

constexpr int kRows = 2999;
constexpr int kSeries = 12;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const ReportTable table = MakeHourlyChartTable(kRows, kSeries);
    ReportChartPage page;
    page.resize(1100, 650);
    page.show();
    QApplication::processEvents();
    std::printf("chart page of %d rows x %d series (%s)\n", kRows, kSeries,
                QApplication::platformName().toUtf8().constData());
    for (int run = 1; run <= 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const double cpu0 = ProcessorSeconds();
        page.ShowTable(&table, {});
        const double built = MillisecondsSince(start);
        const QPixmap picture = page.grab();
        std::printf(
            "  run %d: table to first paint %7.2f ms (series built %.2f ms), processor "
            "%.2f ms (%dx%d)\n",
            run, MillisecondsSince(start), built, (ProcessorSeconds() - cpu0) * 1000,
            picture.width(), picture.height());
    }
    std::printf("  peak memory: %ld KiB\n", PeakKiB());
    return 0;
}
