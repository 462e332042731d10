// Drawing a report chart with cairo, and writing it as an SVG or PNG file.
#pragma once

#include <cairo.h>

#include <array>
#include <string>
#include <vector>

#include "output/chart/chart_data.h"
#include "output/chart/gap_summary.h"

struct ChartLook {
    int Width = 1200, Height = 600;  // pixels (SVG: points of the same size)
    std::string Title;               // module, report and period
};

// Smallest and largest picture sides accepted.
inline constexpr int kMinChartSide = 200;
inline constexpr int kMaxChartSide = 10000;

struct ChartColor {
    double r, g, b;
};
// Colours of the chart columns in table order (repeated beyond the twelfth), so a column keeps
// its colour whichever others are drawn; the window uses them too.
const std::array<ChartColor, 12>& ChartPalette();
// Shading of the runs of rows without any value and of rows with some values missing.
inline constexpr ChartColor kEmptyRunShade{0.90, 0.30, 0.30};
inline constexpr ChartColor kPartialRunShade{0.95, 0.75, 0.20};
inline constexpr double kRunShadeAlpha = 0.22;

// Draws the chart into the box 0, 0, look.Width, look.Height of cr: title and completeness
// line, value and time axes, the missing runs of gaps shaded, each series as a line (hourly;
// a gap breaks it) or as bars (daily, monthly), overflow points as marks at the top edge, and
// a legend.
void DrawChart(cairo_t* cr, const ChartData& chart, const GapSummary& gaps, const ChartLook& look);

// Writes the chart as SVG when path ends in ".svg" (any letter case), else as PNG, through a
// temporary file and a rename; false with a message when it cannot be written.
bool WriteChartFile(const std::string& path, const ChartData& chart, const GapSummary& gaps,
                    const ChartLook& look, std::string& error);

// The chart of the table's given grid columns, with the table's missing runs, written by
// WriteChartFile.
bool WriteTableChart(const std::string& path, const ReportTable& table,
                     const std::vector<int>& columns, const ChartLook& look, std::string& error);
