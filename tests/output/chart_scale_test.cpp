// Round ticks of the chart's value axis: ranges widened to whole steps, bars from zero, empty
// ranges around their value, ranges too wide to step through.
#include <gtest/gtest.h>

#include <cfloat>

#include "output/chart/chart_scale.h"

namespace {

TEST(ChartScale, WidensToRoundSteps) {
    struct Case {
        double low, high;
        bool fromZero;
        double scaleLow, scaleHigh, step;
        int decimals;
    } const cases[] = {
        {0.115, 78.7, false, 0, 80, 20, 0}, {47.3, 50.4, false, 47, 51, 1, 0},
        {-2.25, 12, false, -5, 15, 5, 0},   {0.136, 0.174, false, 0.13, 0.18, 0.01, 2},
        {3.8, 3.9, true, 0, 4, 1, 0},     // bars grow from zero
        {-7, -3, true, -8, 0, 2, 0},      // and below it
        {5, 5, false, 4.4, 5.6, 0.2, 1},  // a constant series in the middle
        {0, 0, false, -1, 1, 0.5, 1},     // no numbers at all
    };
    for (const Case& c : cases) {
        const ChartScale s = MakeChartScale(c.low, c.high, 6, c.fromZero);
        EXPECT_NEAR(s.Low, c.scaleLow, 1e-9) << c.low << " " << c.high;
        EXPECT_NEAR(s.High, c.scaleHigh, 1e-9) << c.low << " " << c.high;
        EXPECT_NEAR(s.Step, c.step, 1e-12) << c.low << " " << c.high;
        EXPECT_EQ(s.Decimals, c.decimals) << c.low << " " << c.high;
        ASSERT_GE(s.Ticks.size(), 2u);
        EXPECT_NEAR(s.Ticks.front(), s.Low, 1e-9);
        EXPECT_NEAR(s.Ticks.back(), s.High, 1e-9);
        EXPECT_LE(s.Ticks.size(), 12u);
    }
}

TEST(ChartScale, ARangeBeyondStepsKeepsItsEnds) {
    const ChartScale s = MakeChartScale(-DBL_MAX, DBL_MAX, 6, false);
    EXPECT_EQ(s.Ticks, (std::vector<double>{-DBL_MAX, DBL_MAX}));
}

}  // namespace
