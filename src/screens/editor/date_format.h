// The date format of a report form as the editor's three choices, and the date previews.
#pragma once

#include <string>

#include "platform/date_time.h"

// Time choices in the order of the editor's radio group.
enum DateTimeChoice { dtStartHour = 0, dtEndHour = 1, dtStartEndHour = 2 };

struct DateChoice {
    bool FourDigitYear = false;
    int TimeChoice = dtStartHour;
    bool Minutes = true;
};

// "DD.MM." + "YY" or "YYYY" + " " + the time pattern of the choice ("hh", "-hh", "hh-hh",
// and with minutes "hh:nn", "-hh:nn", "hh:nn-hh:nn").
std::string ComposeDateFormat(const DateChoice& choice);

// The choices a stored format stands for, its time part found as the report table finds it
// ("HH:NN" when the format has none); "" reads as "DD.MM.YY HH:NN".
DateChoice DecomposeDateFormat(const std::string& dateFormat);

// What the date column of an hourly, a daily and a monthly report prints for the period of t.
struct DatePreviews {
    std::string Hour;
    std::string Day;
    std::string Month;
};
DatePreviews MakeDatePreviews(const std::string& dateFormat, TDateTime t);
