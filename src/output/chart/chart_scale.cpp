// Round tick values for the value axis of a chart.
#include "output/chart/chart_scale.h"

#include <algorithm>
#include <cmath>

// Example with low 3, high 47 and ticks 5: rough is 8.8, power 1 and fraction 8.8, so the step is
// 10. The range becomes 0 … 50, Decimals is 0, and the ticks are 0, 10, 20, 30, 40, 50.
ChartScale MakeChartScale(double low, double high, int ticks, bool fromZero) {
    if (fromZero) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    // An empty or reversed range, or a NaN bound, is widened by a tenth of |low| on each side, or
    // by 1 around zero. For example 50 … 50 becomes 45 … 55.
    if (!(high > low)) {
        const double half = low == 0 ? 1 : std::abs(low) * 0.1;
        low -= half;
        high += half;
    }
    ChartScale s;
    const double rough = (high - low) / std::max(ticks, 1);
    // A range too wide for doubles makes rough infinite, so only the two bounds are returned as
    // ticks.
    if (!std::isfinite(rough) || rough <= 0) {  // beyond what doubles can step through
        s.Low = low;
        s.High = high;
        s.Step = high - low;
        s.Ticks = {low, high};
        return s;
    }
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double fraction = rough / power;
    s.Step = (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power;
    // The 1e-9 keeps a bound that is already a multiple of the step, but has a tiny rounding
    // error, from moving out by a whole step.
    s.Low = std::floor(low / s.Step + 1e-9) * s.Step;
    s.High = std::ceil(high / s.Step - 1e-9) * s.Step;
    s.Decimals = std::clamp(static_cast<int>(-std::floor(std::log10(s.Step) + 1e-9)), 0, 9);
    // The clamp limits the axis to at most 101 ticks, even when the bounds cover more steps.
    const long steps = std::clamp(std::lround((s.High - s.Low) / s.Step), 1L, 100L);
    for (long i = 0; i <= steps; ++i)
        s.Ticks.push_back(s.Low + i * s.Step);
    return s;
}
