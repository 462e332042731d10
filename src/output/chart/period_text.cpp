// Period starts as short texts.
#include "output/chart/period_text.h"

std::string PeriodStartText(int kind, TDateTime t) {
    static const char* const kPatterns[] = {"dd.mm.yy hh:nn", "dd.mm.yy", "mm.yyyy"};
    // A kind outside 0 … 2 falls back to the hourly pattern.
    return FormatDateTime(kPatterns[kind >= 0 && kind <= 2 ? kind : 0], t);
}
