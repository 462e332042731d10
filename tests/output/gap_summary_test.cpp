// Completeness of a report's rows: counts, runs of missing rows at the start, the end, across
// midnight and a month end, and the columns that do not count.
#include <gtest/gtest.h>

#include "output/chart/gap_summary.h"
#include "support/chart_table.h"

namespace {

// Midnight of the day unless an hour is given; minutes, seconds and milliseconds are always zero.
TDateTime At(int year, int month, int day, int hour = 0) {
    return EncodeDateTime(year, month, day, hour, 0, 0, 0);
}

// Worked case "the longer of two runs": from 00:00, "ecceecpe" has empty rows at 00:00, at
// 03:00–04:00 and at 07:00, so the longest run is the two hours from 03:00. It also gives 3
// complete, 1 partial and 4 empty rows. The case "the first of equal runs" shows that a tie goes
// to the earlier run.
TEST(GapSummary, CountsRowsAndFindsTheLongestEmptyRun) {
    struct Case {
        const char* what;
        // The expected texts show kind 0 stepping by hours, 1 by days and 2 by months.
        int kind;
        // Time of the first row; each later row follows by one step of the kind, as the expected
        // texts bear out.
        TDateTime start;
        const char* rows;  // per row: c complete, p partial, e empty, o overflow in both
        int complete, partial, empty;
        const char* longest;  // "" when there is no empty row
    } const cases[] = {
        {"at the start", 0, At(2024, 6, 5, 9), "eeeccc", 3, 0, 3,
         "нет данных 05.06.24 09:00 – 05.06.24 11:00, 3 ч"},
        {"at the end after midnight", 0, At(2024, 6, 5, 20), "cccpee", 3, 1, 2,
         "нет данных 06.06.24 00:00 – 06.06.24 01:00, 2 ч"},
        {"across midnight", 0, At(2024, 6, 5, 22), "ceeec", 2, 0, 3,
         "нет данных 05.06.24 23:00 – 06.06.24 01:00, 3 ч"},
        {"across a month end", 1, At(2024, 1, 29), "cceeec", 3, 0, 3,
         "нет данных 31.01.24 – 02.02.24, 3 сут"},
        {"across a year end", 2, At(2023, 11, 1), "ceec", 2, 0, 2,
         "нет данных 12.2023 – 01.2024, 2 мес"},
        {"the longer of two runs", 0, At(2024, 6, 5, 0), "ecceecpe", 3, 1, 4,
         "нет данных 05.06.24 03:00 – 05.06.24 04:00, 2 ч"},
        {"the first of equal runs", 1, At(2024, 6, 1), "eceecee", 2, 0, 5,
         "нет данных 03.06.24 – 04.06.24, 2 сут"},
        {"one empty row", 0, At(2024, 6, 5, 9), "cec", 2, 0, 1,
         "нет данных 05.06.24 10:00 – 05.06.24 10:00, 1 ч"},
        {"partial rows only", 0, At(2024, 6, 5, 9), "cppc", 2, 2, 0, ""},
        {"overflow is a value", 1, At(2024, 6, 1), "coc", 3, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const GapSummary s = SummariseGaps(MakeFillTable(c.kind, c.start, c.rows));
        // Expected is the number of rows whatever their fill, one per pattern character.
        EXPECT_EQ(s.Expected, static_cast<int>(std::string(c.rows).size())) << c.what;
        EXPECT_EQ(s.Complete, c.complete) << c.what;
        EXPECT_EQ(s.Partial, c.partial) << c.what;
        EXPECT_EQ(s.Empty, c.empty) << c.what;
        // An overflow row counts as complete, so "coc" has no missing rows.
        EXPECT_EQ(s.HasMissingRows(), c.partial + c.empty > 0) << c.what;
        const GapRun* longest = s.LongestEmptyRun();
        // LongestEmptyRun returns null when no row is empty; the test maps that to the empty text.
        EXPECT_EQ(longest ? GapRunText(s, *longest) : "", c.longest) << c.what;
    }
}

// From "cppeecpe" the runs are numbered from 1: p at rows 2–3, e at 4–5, p at 7 and e at 8.
// Complete rows end a run, and a partial row next to an empty one starts a new run rather than
// joining it.
TEST(GapSummary, RunsSeparatePartialFromEmptyRows) {
    const GapSummary s = SummariseGaps(MakeFillTable(0, At(2024, 6, 5, 0), "cppeecpe"));
    // Checked fatally so the loop never reads past the four expected runs.
    ASSERT_EQ(s.Runs.size(), 4u);
    const struct {
        RowFill fill;
        int first, last;
    } expected[] = {{RowFill::Partial, 2, 3},
                    {RowFill::Empty, 4, 5},
                    {RowFill::Partial, 7, 7},
                    {RowFill::Empty, 8, 8}};
    for (size_t i = 0; i < s.Runs.size(); ++i) {
        EXPECT_EQ(s.Runs[i].Fill, expected[i].fill) << i;
        EXPECT_EQ(s.Runs[i].First, expected[i].first) << i;
        EXPECT_EQ(s.Runs[i].Last, expected[i].last) << i;
    }
    // The counts come first, then after "; " the longest empty run, rows 4–5, which are 03:00 and
    // 04:00 from a midnight start.
    EXPECT_EQ(CompletenessText(s),
              "Строк 8: полных 2, неполных 3, пустых 3; "
              "нет данных 05.06.24 03:00 – 05.06.24 04:00, 2 ч");
    // With no empty row the text stops after the counts.
    EXPECT_EQ(CompletenessText(SummariseGaps(MakeFillTable(1, At(2024, 6, 1), "cc"))),
              "Строк 2: полных 2, неполных 0, пустых 0");
}

// Row 3 has " - " in Q and no third cell in T, so it is the one empty row. Rows 1 and 2 have
// values in Q and T and stay complete although the unused column shows " - ".
TEST(GapSummary, AColumnWithoutAnArchiveParameterDoesNotCount) {
    // The unused column is " - " on every row; the rows are still complete.
    const ReportTable table = MakeChartTable(
        0, At(2024, 6, 5, 9), 3, {{"Q", {"1", "2", " - "}}, {"unused", {}, 0}, {"T", {"1", "2"}}});
    const GapSummary s = SummariseGaps(table);
    EXPECT_EQ(s.Complete, 2);
    EXPECT_EQ(s.Partial, 0);
    EXPECT_EQ(s.Empty, 1);
}

// With no columns no row can hold a value, yet Expected still follows the row count of 2 and every
// row counts as empty.
TEST(GapSummary, ATableWithoutReportColumnsHasOnlyEmptyRows) {
    const GapSummary s = SummariseGaps(MakeChartTable(0, At(2024, 6, 5, 9), 2, {}));
    EXPECT_EQ(s.Expected, 2);
    EXPECT_EQ(s.Empty, 2);
    EXPECT_TRUE(s.HasMissingRows());
}

}  // namespace
