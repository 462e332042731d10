// velorm-cli report's chart and completeness outputs: --chart, --columns, --size, --gaps and
// --require-complete.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "output/table/report_table.h"

struct ChartRequest {
    std::string file;               // --chart: .svg, else PNG
    std::string columns;            // --columns: grid columns as the table prints them, 0 the first
    std::string size = "1200x600";  // --size as given
    int width = 1200, height = 600;  // --size read
    bool gaps = false;               // --gaps: the completeness summary in place of the table
    bool requireComplete = false;    // --require-complete
};

// Declares the options on the report command.
void AddChartOptions(CLI::App& command, ChartRequest& request);

// The grid columns --columns names (every report column when it is empty); false with a
// message naming the first column the table lacks or that holds no numbers.
bool ChosenChartColumns(const ReportTable& table, const std::string& list,
                        std::vector<int>& columns, std::string& error);

// --gaps: a line of counts, then one line per run of partial or empty rows (kind, first and
// last period, rows), tab-separated.
std::string GapsText(const ReportTable& table);
