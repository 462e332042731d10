// Cells of the report table: value text, " - " and " ***", totals and summaries, the
// numbering column.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "output/table/table_columns.h"
#include "output/table/table_values.h"
#include "output/table/value_text.h"
#include "reports/report_keys.h"
#include "support/temp_dir.h"

namespace {

// Each case gives a printf-style format, a value, the separator to use in place of the point, and
// the exact expected text. Literal text around the conversion is kept, and "%%" becomes one
// percent sign. A format with no single usable floating conversion ("%s", two conversions, width
// 999, plain text) gives the two-decimal text "1,00". For example, 5054.25 is exact in binary, so
// "%1.1f" rounds it away from zero to 5054,3, while 0.15 is stored just below the half and gives
// 0,1.
TEST(ValueText, ColumnFormatsWithTheDecimalSeparator) {
    struct Case {
        const char* format;
        double value;
        char separator;
        // Padding from the width and flags is part of the expected text: "%-6.1f|" pads "3,0" on
        // the right to six characters before the bar.
        const char* text;
    } const cases[] = {
        {"%1.2f", 1.005e3, ',', "1005,00"},
        {"%1.3f", -2.5, ',', "-2,500"},
        {"%8.1f", 3.14159, '.', "     3.1"},
        {"%-6.1f|", 3.0, ',', "3,0   |"},
        {"%06.2f", -1.5, ',', "-01,50"},
        {"%.0f т", 12.6, ',', "13 т"},
        {"%1.2e", 1234.5, ',', "1,23e+03"},
        {"100%% %1.1f", 7.0, ',', "100% 7,0"},
        {"%s", 1.0, ',', "1,00"},
        {"%1.2f%1.2f", 1.0, ',', "1,00"},
        {"%999.2f", 1.0, ',', "1,00"},
        {"no conversion", 1.0, ',', "1,00"},
        // Exact halves round away from zero; values near a half keep their nearest text.
        {"%1.1f", 5054.25, ',', "5054,3"},
        {"%1.2f", 0.125, ',', "0,13"},
        {"%1.0f", -2.5, ',', "-3"},
        {"%1.0f", 0.5, ',', "1"},
        {"%1.1f", -0.25, '.', "-0.3"},
        {"%1.3f", 1.0625, '.', "1.063"},
        {"%08.1f", -0.75, ',', "-00000,8"},
        {"%1.1n", 2.25, ',', "2,3"},
        {"%1.1f", 0.15, ',', "0,1"},
        {"%1.1f", 0.35, ',', "0,3"},
        {"%1.2f", 1.005, ',', "1,00"},
        {"%1.1f", 5054.2500001, ',', "5054,3"},
        {"%1.1f", 5054.2499999, ',', "5054,2"},
        {"%1.2f", 2.5, ',', "2,50"},
        {"%1.0f", 99.5, ',', "100"},
        {"%1.0f", -9.5, ',', "-10"},
        // Halves whose last bit is wider than the rounding step still round by one step.
        {"%1.2f", 562949953421312.125, ',', "562949953421312,13"},
        {"%1.2f", 1125899906842623.875, ',', "1125899906842623,88"},
        {"%1.19f", 4294967296.00000095367431640625, ',', "4294967296,0000009536743164063"},
        // Signs, tiny and large magnitudes, many decimals: the same texts as the standard
        // library's fixed conversion gives.
        {"%1.2f", -0.0, ',', "-0,00"},
        {"%1.2f", -0.001, ',', "-0,00"},
        {"%1.3f", 5e-324, ',', "0,000"},
        {"%1.2f", 1e-30, ',', "0,00"},
        {"%1.2f", 9999999999999998.0, ',', "9999999999999998,00"},
        {"%1.2f", 1e16, ',', "10000000000000000,00"},
        {"%1.0f", 9223372036854774784.0, ',', "9223372036854774784"},
        {"%1.18f", 0.1, ',', "0,100000000000000006"},
        {"%1.19f", 0.1, ',', "0,1000000000000000056"},
        {"%1.18f", 9.5, ',', "9,500000000000000000"},
        {"%1.4f", 123456.00005, ',', "123456,0001"},
        {"%+1.1f", 0.05, ',', "+0,1"},
    };
    // The format is streamed into the failure message so that a failing case can be told apart
    // from the others.
    for (const Case& c : cases)
        EXPECT_EQ(FormatValue(c.format, c.value, c.separator), c.text) << c.format;
}

// ParseValueText yields a value that is tested as a bool and read with *. It accepts surrounding
// spaces, a sign and an exponent, but only with the separator it is given. A point when a comma is
// expected, the " - " and " ***" markers, empty text, trailing junk, "nan", two separators, a lone
// sign and a lone separator give no value.
TEST(ValueText, ReadsBackOnlyWithTheSameSeparator) {
    EXPECT_EQ(ParseValueText(" 1,50 ", ','), 1.5);
    EXPECT_EQ(ParseValueText("-2,5e1", ','), -25.0);
    EXPECT_EQ(ParseValueText("1.50", '.'), 1.5);
    EXPECT_EQ(ParseValueText("+3,25", ','), 3.25);
    EXPECT_EQ(ParseValueText("0,1", ','), 0.1);
    // Exact equality with the literals shows the parser lands on the same double that the compiler
    // gives for the same digits.
    EXPECT_EQ(ParseValueText("123456789,012345", ','), 123456789.012345);
    EXPECT_EQ(ParseValueText("1234567890,1234567", ','), 1234567890.1234567);
    // signbit is needed here because -0.0 compares equal to 0.0, so EXPECT_EQ could not see a lost
    // sign.
    EXPECT_TRUE(std::signbit(*ParseValueText("-0,00", ',')));
    for (const char* text : {"1.50", " - ", " ***", "", "1,5x", "nan", "1,2,3", "-", ","})
        EXPECT_FALSE(ParseValueText(text, ',')) << text;
}

// Each test gets a table with a title row, four hourly rows and a summary row, a date column, and
// one data column "Q" with id 7.
class TableCells : public ::testing::Test {
  protected:
    void SetUp() override {
        // CurrentFormatSettings() returns shared state, so it is reset here to keep one test's
        // settings from reaching the next.
        CurrentFormatSettings() = FormatSettings{};
        records.RepI.ModuleReportPath = dir / "module.ini";
        records.RepI.ArchiveKind = 0;
        records.RepI.DateFormat = "DD.MM.YY HH:NN";
        records.RepO.DateTitle = "Дата, Время";
        records.RepO.SummaryCaption = "Итого";
        // The start of 10:00 and the end of 14:00 give rows for 10, 11, 12 and 13 o'clock; the end
        // hour itself gets no row, so the table has 1 + 4 + 1 = 6 rows.
        SetUpRows(table, records, EncodeDateTime(2015, 11, 25, 10, 0, 0),
                  EncodeDateTime(2015, 11, 25, 14, 0, 0));
        // AddColumn places this column after the date column, so it becomes grid column 1.
        S_colO column;
        column.Id = 7;
        column.Title = "Q";
        AddColumn(table, column);
    }
    TempDir dir;
    ReportRecords records;
    ReportTable table;
};

TEST_F(TableCells, RowsLabelsAndEmptyColumn) {
    ASSERT_EQ(table.RowCount(), 6);
    EXPECT_EQ(table.Cell(0, 0), "Дата, Время");
    // The cell puts three spaces between date and time, although the DateFormat set above has one.
    EXPECT_EQ(table.Cell(0, 1), "25.11.15   10:00");
    EXPECT_EQ(table.Cell(0, 4), "25.11.15   13:00");
    EXPECT_EQ(table.Cell(0, 5), "Итого");
    EXPECT_EQ(table.Cell(1, 0), "Q");
    // Data cells of a new column start as " - ", while its summary cell starts empty.
    EXPECT_EQ(table.Cell(1, 2), " - ");
    EXPECT_EQ(table.Cell(1, 5), "");
    EXPECT_EQ(table.Ids.Ids, (std::vector<int>{0, kDateColumnId, 7}));
    // 11:59:59 falls in row 2, the 11:00 row. 14:00 is the end of the range, not a row, so it
    // gives kRowNotFound.
    EXPECT_EQ(RowForTime(table, EncodeDateTime(2015, 11, 25, 11, 59, 59)), 2);
    EXPECT_EQ(RowForTime(table, EncodeDateTime(2015, 11, 25, 14, 0, 0)), kRowNotFound);
}

// PutValue returns true only when it stores a new displayed value. Writing the same text again, an
// overflowing value (the cell turns to " ***"), NaN (the cell stays " - ") and the summary row all
// give false.
TEST_F(TableCells, MarksTotalsAndSummaries) {
    const ValueFormat twoDecimals = ParseValueFormat("%1.2f");
    EXPECT_TRUE(PutValue(table, 1, 1, 1.5, twoDecimals));
    EXPECT_FALSE(PutValue(table, 1, 1, 1.5, twoDecimals));  // unchanged
    EXPECT_FALSE(PutValue(table, 1, 2, 4.0e30, twoDecimals));
    EXPECT_FALSE(PutValue(table, 1, 3, std::numeric_limits<double>::quiet_NaN(), twoDecimals));
    EXPECT_TRUE(PutValue(table, 1, 4, 2.254, twoDecimals));
    EXPECT_FALSE(PutValue(table, 1, 5, 9.0, twoDecimals));  // the summary row is not a data row
    EXPECT_EQ(table.Cell(1, 2), " ***");
    EXPECT_EQ(table.Cell(1, 3), " - ");
    EXPECT_EQ(table.Cell(1, 4), "2,25");
    // ColumnTotal adds the displayed texts, not the values given: 1,50 + 2,25 = 3,75 over two
    // cells. The " ***" and " - " cells are not counted.
    const auto [sum, count] = ColumnTotal(table, 1);
    EXPECT_DOUBLE_EQ(sum, 3.75);  // from the displayed text, 2.254 counts as 2.25
    EXPECT_EQ(count, 2);
    const struct {
        const char* kind;
        const char* cell;
    } summaries[] = {
        {kSummarySum, "3,750"}, {kSummaryAverage, "1,875"}, {kSummaryNone, " - "}, {"csOther", ""}};
    // Every pass writes the same summary cell, so each kind replaces the text of the one before.
    for (const auto& s : summaries) {
        PutSummary(table, 1, s.kind, ParseValueFormat("%1.3f"));
        EXPECT_EQ(table.Cell(1, table.SummaryRow()), s.cell) << s.kind;
    }
}

TEST_F(TableCells, AverageOfAnAllDashColumnIsZero) {
    // With no values, the count comes back as one rather than zero, so the average is 0 / 1 and
    // prints as 0,00.
    EXPECT_EQ(ColumnTotal(table, 1), std::make_pair(0.0, 1));
    PutSummary(table, 1, kSummaryAverage, ParseValueFormat("%1.2f"));
    EXPECT_EQ(table.Cell(1, table.SummaryRow()), "0,00");
}

TEST_F(TableCells, NumberingColumnComesAndGoes) {
    // The second call adds nothing: the table still has three columns (numbering, date, Q).
    AddNumberingColumn(table, records);
    AddNumberingColumn(table, records);
    ASSERT_EQ(table.Columns.size(), 3u);
    EXPECT_EQ(table.Cell(0, 0), "№");
    // The numbering column labels the data rows 1 to 4 (row 4 shows "4") and leaves the summary
    // row blank.
    EXPECT_EQ(table.Cell(0, 4), "4");
    EXPECT_EQ(table.Cell(0, 5), "");
    // Every other column shifts right by one, but a time still finds its row: 12:00 is row 3.
    EXPECT_EQ(table.DateColumn(), 1);
    EXPECT_EQ(ColumnIdOfGridColumn(table.Ids, 0), kNumberingColumnId);
    EXPECT_EQ(ColumnIdOfGridColumn(table.Ids, 2), 7);
    EXPECT_EQ(RowForTime(table, EncodeDateTime(2015, 11, 25, 12, 0, 0)), 3);
    // Removing the column puts the date column and "Q" back at grid columns 0 and 1.
    RemoveNumberingColumn(table);
    EXPECT_EQ(table.Columns.size(), 2u);
    EXPECT_EQ(table.Cell(0, 0), "Дата, Время");
    EXPECT_EQ(ColumnIdOfGridColumn(table.Ids, 1), 7);
}

}  // namespace
