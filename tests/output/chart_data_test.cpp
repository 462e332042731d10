// Series of the report chart: numbers, gaps, overflow points, the summary row, the columns
// that can be plotted and the periods on the time axis.
#include <gtest/gtest.h>

#include "output/chart/chart_data.h"
#include "output/table/table_columns.h"
#include "reports/report_records.h"
#include "support/chart_table.h"
#include "support/temp_dir.h"

namespace {

const TDateTime kJune5 = EncodeDateTime(2024, 6, 5, 22, 0, 0, 0);

TEST(ChartData, CellsBecomeNumbersGapsAndOverflowPoints) {
    const ReportTable table = MakeChartTable(
        0, kJune5, 5, {{"Q", {"1,5", " - ", " ***", "-2,25", "1,2e1"}}, {"T", {"", "3", " 4,0 "}}});
    const ChartData chart = BuildChartData(table, ChartColumns(table));
    ASSERT_EQ(chart.Series.size(), 2u);
    const std::vector<double>& q = chart.Series[0].Values;
    ASSERT_EQ(q.size(), 5u);  // the summary row "999" is no point
    EXPECT_EQ(q[0], 1.5);
    EXPECT_TRUE(IsChartGap(q[1]));
    EXPECT_TRUE(IsChartOverflow(q[2]));
    EXPECT_FALSE(IsChartGap(q[2]));
    EXPECT_EQ(q[3], -2.25);
    EXPECT_EQ(q[4], 12.0);
    const std::vector<double>& t = chart.Series[1].Values;
    EXPECT_TRUE(IsChartGap(t[0]));
    EXPECT_EQ(t[1], 3.0);
    EXPECT_EQ(t[2], 4.0);
    EXPECT_TRUE(IsChartGap(t[3]));  // never written: " - "
    EXPECT_EQ(chart.Series[0].Title, "Q");
    EXPECT_EQ(chart.Series[1].Column, 2);
    // The range spans the numbers only: no gap as zero, no overflow, no summary.
    EXPECT_EQ(chart.Low, -2.25);
    EXPECT_EQ(chart.High, 12.0);
}

TEST(ChartData, OnlyReportColumnsArePlotted) {
    ReportTable table =
        MakeChartTable(1, EncodeDateTime(2024, 6, 1, 0, 0, 0, 0), 3,
                       {{"Q", {"1", "2", "3"}}, {"unused", {}, 0}, {"T", {"4", "5", "6"}}});
    TempDir dir;
    ReportRecords records;
    records.RepI.ModuleReportPath = dir / "module.ini";
    AddNumberingColumn(table, records);
    // "№", the date, Q, unused (no archive parameter), T
    EXPECT_EQ(ChartColumns(table), (std::vector<int>{2, 4}));
    EXPECT_FALSE(IsChartColumn(table, 0));
    EXPECT_FALSE(IsChartColumn(table, 1));
    EXPECT_FALSE(IsChartColumn(table, 5));
    EXPECT_FALSE(IsChartColumn(table, -1));
    const ChartData chart = BuildChartData(table, {0, 1, 4, 3, 9});
    ASSERT_EQ(chart.Series.size(), 1u);
    EXPECT_EQ(chart.Series[0].Title, "T");
    EXPECT_EQ(chart.Series[0].Place, 1);  // T keeps the colour it has beside Q
    EXPECT_EQ(chart.Series[0].Values, (std::vector<double>{4, 5, 6}));
}

TEST(ChartData, HoursAreLinesDaysAndMonthsBarsOnTheirPeriods) {
    struct Case {
        int kind;
        TDateTime start;
        bool bars;
        TDateTime third;  // start of the third row's period
    } const cases[] = {
        {0, kJune5, false, EncodeDateTime(2024, 6, 6, 0, 0, 0, 0)},
        {1, EncodeDateTime(2024, 2, 28, 0, 0, 0, 0), true, EncodeDateTime(2024, 3, 1, 0, 0, 0, 0)},
        {2, EncodeDateTime(2023, 11, 1, 0, 0, 0, 0), true, EncodeDateTime(2024, 1, 1, 0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        const ReportTable table = MakeChartTable(c.kind, c.start, 4, {{"Q", {"1", "2"}}});
        const ChartData chart = BuildChartData(table, ChartColumns(table));
        EXPECT_EQ(chart.Bars, c.bars) << c.kind;
        EXPECT_EQ(chart.Kind, c.kind);
        ASSERT_EQ(chart.Times.size(), 4u) << c.kind;
        EXPECT_NEAR(chart.Times[0], c.start, 1e-9) << c.kind;
        EXPECT_NEAR(chart.Times[2], c.third, 1e-9) << c.kind;
    }
}

TEST(ChartData, ATableWithoutRowsOrNumbersHasAnEmptyRange) {
    const ReportTable table = MakeChartTable(0, kJune5, 0, {{"Q", {}}});
    const ChartData chart = BuildChartData(table, ChartColumns(table));
    ASSERT_EQ(chart.Series.size(), 1u);
    EXPECT_TRUE(chart.Series[0].Values.empty());
    EXPECT_TRUE(chart.Times.empty());
    EXPECT_EQ(chart.Low, 0);
    EXPECT_EQ(chart.High, 0);
}

}  // namespace
