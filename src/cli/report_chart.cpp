// The chart and completeness options of velorm-cli report.
#include "cli/report_chart.h"

#include <algorithm>
#include <sstream>

#include "cli/command.h"
#include "output/chart/chart_data.h"
#include "output/chart/chart_render.h"
#include "output/chart/gap_summary.h"

namespace {

// "1,3,5": column numbers separated by commas.
CLI::Validator ColumnList() {
    // The check accepts only digits with single commas between numbers: "1,3,5" passes, while "",
    // ",1", "1," and "1,,3" fail. Whether each number names a real column is left to
    // ChosenChartColumns, which has the table.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const bool digits =
                !text.empty() && text.find_first_not_of("0123456789,") == std::string::npos &&
                text.front() != ',' && text.back() != ',' && text.find(",,") == std::string::npos;
            return digits ? "" : "\"" + text + "\" is not a list of column numbers like 1,3,5";
        },
        "");
}

// "1200x600", each side from kMinChartSide to kMaxChartSide.
CLI::Validator PictureSize(ChartRequest& request) {
    // Besides checking, the validator stores the sides it read in request, so width and height
    // change only when the text passes. ChartRequest's defaults of 1200 and 600 match its default
    // text "1200x600".
    return CLI::Validator(
        [&request](std::string& text) -> std::string {
            int width = 0, height = 0;
            char x = 0, rest = 0;
            std::istringstream in(text);
            // The stream alone would accept "+1200x600" or " 1200x600", so the find refuses signs
            // and blanks. Reading one more character must fail, which turns down trailing text
            // such as "1200x600px".
            const bool parsed = static_cast<bool>(in >> width >> x >> height) && x == 'x' &&
                                !(in >> rest) && text.find_first_of("+- ") == std::string::npos;
            const auto fits = [](int side) {
                return side >= kMinChartSide && side <= kMaxChartSide;
            };
            if (!parsed || !fits(width) || !fits(height))
                return "\"" + text + "\" is not WIDTHxHEIGHT with sides from " +
                       std::to_string(kMinChartSide) + " to " + std::to_string(kMaxChartSide);
            request.width = width;
            request.height = height;
            return "";
        },
        "");
}

// Any fill other than Empty is printed as "partial".
const char* FillName(RowFill fill) {
    return fill == RowFill::Empty ? "empty" : "partial";
}

}  // namespace

// --columns and --size need --chart. --gaps and --require-complete stand alone and work on
// whatever table is printed or written.
void AddChartOptions(CLI::App& command, ChartRequest& request) {
    CLI::Option* chart =
        command
            .add_option("--chart", request.file,
                        "draw the chosen columns over the period: SVG when FILE ends in .svg, "
                        "else PNG; hourly reports as lines, daily and monthly as bars, rows "
                        "without values shaded")
            ->type_name("FILE.svg|FILE.png");
    command
        .add_option("--columns", request.columns,
                    "the columns to draw, numbered as the table prints them from 0 (the date "
                    "column); every report column by default")
        ->type_name("1,3,5")
        ->check(ColumnList())
        ->needs(chart);
    command.add_option("--size", request.size, "the picture's size in pixels")
        ->type_name("WIDTHxHEIGHT")
        ->capture_default_str()
        ->check(PictureSize(request))
        ->needs(chart);
    command.add_flag("--gaps", request.gaps,
                     "print the completeness of the rows in place of the table: a line of "
                     "counts, then one line per run of rows with missing values");
    command.add_flag("--require-complete", request.requireComplete,
                     "exit 20 when any row misses a value (after writing what was asked)");
}

bool ChosenChartColumns(const ReportTable& table, const std::string& list,
                        std::vector<int>& columns, std::string& error) {
    if (list.empty()) {
        columns = ChartColumns(table);
        return true;
    }
    columns.clear();
    std::istringstream in(list);
    std::string item;
    // Each comma-separated item is checked in order, and the first bad one ends the call with its
    // message. A repeated number is kept once, so "3,1,3" gives columns 3 and 1.
    while (std::getline(in, item, ',')) {
        const int last = static_cast<int>(table.Columns.size()) - 1;
        // ColumnList has already made the items digits only. An item longer than four digits is
        // treated as out of range before stoi sees it, so a very long number gets the out-of-range
        // message rather than reaching stoi.
        if (item.size() > 4 || std::stoi(item) > last) {
            error = "--columns: the report has no column " + item + " (its columns are 0 to " +
                    std::to_string(last) + ")";
            return false;
        }
        const int column = std::stoi(item);
        // A column within range can still be refused when IsChartColumn finds it holds no archive
        // values, and the message then names the column's title.
        if (!IsChartColumn(table, column)) {
            error = "--columns: column " + item + " \"" + table.Columns[column].Title +
                    "\" holds no archive values";
            return false;
        }
        if (std::find(columns.begin(), columns.end(), column) == columns.end())
            columns.push_back(column);
    }
    return true;
}

std::string GapsText(const ReportTable& table) {
    const GapSummary s = SummariseGaps(table);
    // Example: 24 expected rows with 20 complete, 3 partial and 1 empty give
    // "rows\t24\tcomplete\t20\tpartial\t3\tempty\t1". After that comes one line per run, giving
    // its kind, its first and last period, and its row count.
    std::string text = "rows\t" + std::to_string(s.Expected) + "\tcomplete\t" +
                       std::to_string(s.Complete) + "\tpartial\t" + std::to_string(s.Partial) +
                       "\tempty\t" + std::to_string(s.Empty) + "\n";
    for (const GapRun& run : s.Runs)
        text += std::string(FillName(run.Fill)) + "\t" + GapTimeText(s, run.First) + "\t" +
                GapTimeText(s, run.Last) + "\t" + std::to_string(run.Rows()) + "\n";
    return text;
}
