// The value axis of a chart: a range widened to round numbers and its tick values.
#pragma once

#include <vector>

struct ChartScale {
    double Low = 0, High = 1;
    double Step = 1;
    int Decimals = 0;  // decimals the tick labels need
    std::vector<double> Ticks;
};

// A scale over low … high with about ticks steps of 1, 2 or 5 times a power of ten; with
// fromZero the range reaches 0 (bars grow from zero). An empty range is widened around its
// value, so a constant series is drawn in the middle.
ChartScale MakeChartScale(double low, double high, int ticks, bool fromZero);
