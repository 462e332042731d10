// Splitting a date format into label patterns and making the label of a period.
#include "output/table/date_label.h"

#include <utility>

#include "platform/files.h"

namespace {

// TDateTime counts days, so one hour is 1/24.
constexpr double kHour = 1.0 / 24;

using Token = std::pair<const char*, size_t>;  // token, characters removed with it

// Removes every occurrence of each token, in order, with the characters that follow it.
std::string RemoveTokens(std::string text, std::initializer_list<Token> tokens) {
    // After an erase the search resumes at the same position, so back-to-back occurrences such as
    // the two halves of YYYY are both removed.
    for (const auto& [token, length] : tokens)
        for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
            text.erase(at, length);
    return text;
}

// Replaces, everywhere in text, the character after token by separator.
void UnifySeparator(std::string& text, const char* token, char separator) {
    const size_t at = text.find(token);
    // The separator is the character two places after the token; nothing changes when the token is
    // missing or ends the text. Every occurrence of that character in the text is replaced, not
    // only this one.
    if (at == std::string::npos || at + 2 >= text.size())
        return;
    const char old = text[at + 2];
    if (old == separator)
        return;
    for (char& c : text)
        if (c == old)
            c = separator;
}

}  // namespace

DateLabelPatterns SplitDateFormat(const std::string& dateFormat) {
    const std::string upper = UpperCase(dateFormat);
    DateLabelPatterns p;
    // Example: "DD.MM.YYYY HH:NN" gives Time " HH:NN", Day "DD.MM.YYYY " and Month "MM.YYYY ".
    p.Time = RemoveTokens(upper, {{"DD", 3}, {"MM", 3}, {"YY", 2}, {"YY", 2}});
    p.Day = RemoveTokens(upper, {{"HH", 3}, {"NN", 2}, {"-", 1}});
    p.Month = RemoveTokens(upper, {{"HH", 3}, {"NN", 2}, {"-", 1}, {"DD", 3}});
    if (p.Time.empty())
        p.Time = "HH:NN";
    const size_t dash = p.Time.find('-');
    const size_t firstShown = p.Time.find_first_not_of(' ');
    // A dash as the first shown character ("-HH:NN") keeps what follows it and labels the period's
    // end; a dash later on ("HH:NN-") keeps what precedes it and labels start-end.
    if (dash != std::string::npos && dash == firstShown) {
        p.TimeKind = 1;
        p.Time.erase(0, dash + 1);
    } else if (dash != std::string::npos) {
        p.TimeKind = 2;
        p.Time.erase(dash);
    }
    const FormatSettings& fs = CurrentFormatSettings();
    UnifySeparator(p.Time, "HH", fs.TimeSeparator);
    UnifySeparator(p.Day, "DD", fs.DateSeparator);
    UnifySeparator(p.Month, "MM", fs.DateSeparator);
    return p;
}

TDateTime NextPeriod(int kind, TDateTime t) {
    if (kind == 0)
        return StartOfTheHour(t) + kHour;
    if (kind == 1)
        return StartOfTheDay(t) + 1;
    if (kind == 2)
        return IncMonth(StartOfTheMonth(t), 1);
    // Any other kind returns t unchanged, so PeriodStarts would repeat start count times.
    return t;
}

std::vector<TDateTime> PeriodStarts(int kind, TDateTime start, int count) {
    std::vector<TDateTime> starts;
    starts.reserve(count > 0 ? count : 0);
    for (TDateTime t = start; static_cast<int>(starts.size()) < count; t = NextPeriod(kind, t))
        starts.push_back(t);
    return starts;
}

std::string DateLabel(int kind, bool advance, TDateTime& t, const DateLabelPatterns& patterns) {
    if (advance)
        t = NextPeriod(kind, t);
    // Builds the date part plus a space; daily and monthly labels end here, so they carry that
    // trailing space.
    std::string label = FormatDateTime(kind == 2 ? patterns.Month : patterns.Day, t) + " ";
    if (kind != 0)
        return label;
    const TDateTime hour = StartOfTheHour(t);
    // Minutes are dropped. With TimeKind 0 the hour of t is shown; with 2 it is followed by "-"
    // and the next hour; with 1 only the next hour is shown, so 13:20 becomes 14:00.
    if (patterns.TimeKind == 0)
        label += FormatDateTime(patterns.Time, hour);
    else if (patterns.TimeKind == 2)
        label += FormatDateTime(patterns.Time, hour) + "-" +
                 FormatDateTime(patterns.Time, StartOfTheHour(hour + kHour));
    else
        label += FormatDateTime(patterns.Time, StartOfTheHour(hour + kHour));
    return label;
}

std::string DateLabel(int kind, bool advance, TDateTime& t, const std::string& dateFormat) {
    // Splits the format on every call; SetUpRows keeps the split patterns in the table instead.
    return DateLabel(kind, advance, t, SplitDateFormat(dateFormat));
}
