// The start of a report period as charts and the completeness line name it.
#pragma once

#include <string>

#include "platform/date_time.h"

// "05.06.24 09:00" for an hour, "05.06.24" for a day, "06.2024" for a month (kind 0, 1, 2).
std::string PeriodStartText(int kind, TDateTime t);
