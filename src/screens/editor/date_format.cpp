// Composing and decomposing a report form's date format; the previews of its date labels.
#include "screens/editor/date_format.h"

#include <array>

#include "output/table/date_label.h"
#include "platform/format_settings.h"

namespace {

constexpr const char* kDefaultDateFormat = "DD.MM.YY HH:NN";
// The first three patterns have no minutes and are indexed by TimeChoice; the last three add
// minutes at index 3 + TimeChoice.
constexpr std::array<const char*, 6> kTimePatterns = {"hh",    "-hh",    "hh-hh",
                                                      "hh:nn", "-hh:nn", "hh:nn-hh:nn"};

}  // namespace

std::string ComposeDateFormat(const DateChoice& choice) {
    // An out-of-range TimeChoice falls back to dtStartHour, which keeps the index within 0..5; for
    // example, Minutes with dtEndHour gives index 4 and "DD.MM.YY -hh:nn".
    const int time = (choice.TimeChoice >= dtStartHour && choice.TimeChoice <= dtStartEndHour)
                         ? choice.TimeChoice
                         : dtStartHour;
    return std::string("DD.MM.") + (choice.FourDigitYear ? "YYYY" : "YY") + " " +
           kTimePatterns[(choice.Minutes ? 3 : 0) + time];
}

DateChoice DecomposeDateFormat(const std::string& dateFormat) {
    // An empty stored format is read as the default, so the editor shows two-digit years, the
    // start hour and minutes.
    const DateLabelPatterns p =
        SplitDateFormat(dateFormat.empty() ? std::string(kDefaultDateFormat) : dateFormat);
    DateChoice choice;
    choice.TimeChoice = p.TimeKind == 1   ? dtEndHour
                        : p.TimeKind == 2 ? dtStartEndHour
                                          : dtStartHour;
    // Minutes count as present when the time part holds the current settings' time separator.
    choice.Minutes = p.Time.find(CurrentFormatSettings().TimeSeparator) != std::string::npos;
    choice.FourDigitYear = p.Day.find("YYYY") != std::string::npos;
    return choice;
}

DatePreviews MakeDatePreviews(const std::string& dateFormat, TDateTime t) {
    const DateLabelPatterns p = SplitDateFormat(dateFormat);
    DatePreviews previews;
    // at is set back to t before each DateLabel call, so every preview starts from t whatever an
    // earlier call did to at.
    TDateTime at = t;
    previews.Hour = DateLabel(0, false, at, p);
    at = t;
    previews.Day = DateLabel(1, false, at, p);
    at = t;
    previews.Month = DateLabel(2, false, at, p);
    return previews;
}
