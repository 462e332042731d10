// TDateTime arithmetic on the proleptic Gregorian calendar, and FormatDateTime.
#include "platform/date_time.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace {

// TDateTime counts days in its integer part and the time of day as a fraction of this many
// milliseconds, so 0.5 is noon.
constexpr int64_t kMsPerDay = 86400000;

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Counting years from March puts the leap day at the end of the year, so January and February
    // belong to the year before. Eras of 400 years (146097 days) then repeat exactly.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil: the day number gives era, year of era and March-based day of year,
// and January and February are moved back into the next civil year.
DateParts CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (month <= 2)), month, day};
}

// TDateTime day 0 is 30.12.1899. kFirstDay and kLastDay bound the valid days to 01.01.0001 through
// 31.12.9999, the same years TryEncodeDate accepts.
constexpr int64_t kEpochDays = DaysFromCivil(1899, 12, 30);
constexpr int64_t kFirstDay = DaysFromCivil(1, 1, 1) - kEpochDays;
constexpr int64_t kLastDay = DaysFromCivil(9999, 12, 31) - kEpochDays;

// A TDateTime as its day number and its millisecond of the day, rounded to the millisecond.
struct Split {
    int64_t day = 0;
    int64_t ms = 0;
    bool valid = false;
};

// NaN, infinity and days out of range give valid false, with day 0 and ms 0. The time is read from
// the fraction's absolute value, so -1.25 splits into day -1 at 06:00.
Split SplitDateTime(TDateTime dt) {
    if (!std::isfinite(dt))
        return {};
    const double whole = std::trunc(dt);
    if (whole < double(kFirstDay) || whole > double(kLastDay))
        return {};
    Split s{int64_t(whole), std::llround(std::fabs(dt - whole) * double(kMsPerDay)), true};
    // Rounding can reach a whole day: 0.99999999999 gives 86400000 ms, which becomes 00:00 of day
    // 1.
    if (s.ms >= kMsPerDay) {
        s.ms -= kMsPerDay;
        ++s.day;
    }
    return s;
}

// The day's integer part and the time in the fraction, the fraction taken away before the epoch.
TDateTime Compose(int64_t day, int64_t ms) {
    // Subtracting the time before the epoch mirrors SplitDateTime: day -1 and 06:00 give -1.25.
    const double time = double(ms) / double(kMsPerDay);
    return day < 0 ? double(day) - time : double(day) + time;
}

// Zeros pad the digits up to width, and longer numbers are kept whole: 7 with width 2 is "07", and
// 2024 with width 2 is "2024".
void AppendNumber(std::string& out, long long value, int width) {
    char digits[24];
    const size_t size = size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    if (int(size) < width)
        out.append(size_t(width) - size, '0');
    out.append(digits, size);
}

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

}  // namespace

bool IsLeapYear(int year) {
    // The Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returning 0 for a month outside 1..12 makes TryEncodeDate reject every day of it.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
    if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month))
        return false;
    out = double(DaysFromCivil(year, month, day) - kEpochDays);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& out) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        return false;
    // The milliseconds since midnight divided by a day's: 12:00:00.000 is 43200000 / 86400000 =
    // 0.5.
    out = double(((hour * 60LL + minute) * 60 + second) * 1000 + msec) / double(kMsPerDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    // An invalid date returns 0, the same value as 30.12.1899, so TryEncodeDate is the call to use
    // where the two must be told apart.
    TDateTime dt = 0;
    return TryEncodeDate(year, month, day, dt) ? dt : 0;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    TDateTime t = 0;
    return TryEncodeTime(hour, minute, second, msec, t) ? t : 0;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    TDateTime date = 0, time = 0;
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, msec, time))
        return 0;
    // Before the epoch the time is subtracted, matching Compose.
    return date < 0 ? date - time : date + time;
}

DateParts DecodeDate(TDateTime dt) {
    const Split s = SplitDateTime(dt);
    return s.valid ? CivilFromDays(s.day + kEpochDays) : DateParts{};
}

TimeParts DecodeTime(TDateTime dt) {
    const Split s = SplitDateTime(dt);
    // An invalid value decodes as 00:00:00.000, because Split's default ms is 0.
    return {int(s.ms / 3600000), int(s.ms / 60000 % 60), int(s.ms / 1000 % 60), int(s.ms % 1000)};
}

int DayOfYear(TDateTime dt) {
    const Split s = SplitDateTime(dt);
    if (!s.valid)
        return 0;
    const DateParts d = CivilFromDays(s.day + kEpochDays);
    return int(s.day + kEpochDays - DaysFromCivil(d.year, 1, 1)) + 1;
}

// Returns 1 for Sunday through 7 for Saturday, or 0 when invalid. The inner modulo keeps days
// before the epoch in 0..6: day 0 gives 7, and day -1 gives 6, a Friday.
int DayOfWeek(TDateTime dt) {
    const Split s = SplitDateTime(dt);
    if (!s.valid)
        return 0;
    // Day 0, 30.12.1899, was a Saturday.
    return int(((s.day % 7 + 7) % 7 + 6) % 7) + 1;
}

TDateTime IncMonth(TDateTime dt, int months) {
    const Split s = SplitDateTime(dt);
    if (!s.valid)
        return dt;
    const DateParts d = CivilFromDays(s.day + kEpochDays);
    // Months are counted from year 0, and floor division keeps a negative total right. Example:
    // 31.01.2024 plus 1 gives total 24289, year 2024 and month 2, and the day is clamped to 29.
    const int64_t total = int64_t(d.year) * 12 + (d.month - 1) + months;
    const int64_t year = total >= 0 ? total / 12 : (total - 11) / 12;
    const int month = int(total - year * 12) + 1;
    // A result outside years 1..9999 returns dt unchanged; a valid result keeps the time of day.
    if (year < 1 || year > 9999)
        return dt;
    const int day = std::min(d.day, DaysInMonth(int(year), month));
    return Compose(DaysFromCivil(year, month, day) - kEpochDays, s.ms);
}

TDateTime StartOfTheHour(TDateTime dt) {
    const Split s = SplitDateTime(dt);
    // Drops the part past the whole hour: 05:30 (19800000 ms) becomes 05:00 (18000000 ms).
    return Compose(s.day, s.ms - s.ms % 3600000);
}

TDateTime StartOfTheDay(TDateTime dt) {
    return Compose(SplitDateTime(dt).day, 0);
}

TDateTime StartOfTheMonth(TDateTime dt) {
    const DateParts d = DecodeDate(dt);
    return EncodeDate(d.year, d.month, 1);
}

TDateTime StartOfTheYear(TDateTime dt) {
    return EncodeDate(DecodeDate(dt).year, 1, 1);
}

TDateTime LocalDateTimeFromUnix(long long seconds, int msec) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Returns 0 when the system cannot convert the time; tm_year counts from 1900 and tm_mon from
    // 0.
    if (!LocalTimeOf(t, local))
        return 0;
    // A leap second shows as the last second of its minute.
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, std::min(local.tm_sec, 59), msec);
}

TDateTime Now() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // Floor division keeps msec in 0..999 before 1970: -1500 ms gives second -2 and msec 500.
    const long long seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    return LocalDateTimeFromUnix(seconds, int(ms - seconds * 1000));
}

std::string FormatDateTime(const std::string& pattern, TDateTime dt, const FormatSettings& fs) {
    const DateParts date = DecodeDate(dt);
    const TimeParts time = DecodeTime(dt);
    std::string out;
    out.reserve(pattern.size() + 8);
    char lastLetter = 0;  // the previous letter outside quotes, in upper case
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Text in single or double quotes is copied without its quotes; a quote with no closing
        // one takes the rest of the pattern.
        if (c == '\'' || c == '"') {
            size_t close = pattern.find(c, i + 1);
            if (close == std::string::npos)
                close = pattern.size();
            out.append(pattern, i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        // '/' and ':' stand for the separators of fs, not for those characters.
        if (c == '/' || c == ':') {
            out += c == '/' ? fs.DateSeparator : fs.TimeSeparator;
            ++i;
            continue;
        }
        char letter = UpperAscii(c);
        if (letter < 'A' || letter > 'Z') {
            out += c;
            ++i;
            continue;
        }
        // A run is counted without regard to case, so "dd" and "DD" are the same token.
        size_t run = 1;
        while (i + run < pattern.size() && UpperAscii(pattern[i + run]) == letter)
            ++run;
        // An M run right after an hour token means minutes. lastLetter is set only by letters
        // outside quotes, so "HH:MM" gives minutes and "HH DD MM" gives the month.
        if (letter == 'M' && lastLetter == 'H')
            letter = 'N';
        lastLetter = letter;
        // Number tokens take at most two letters of a run; "yyy…", "zz…" and other letters
        // take the whole run.
        size_t used = std::min<size_t>(run, 2);
        switch (letter) {
            case 'D':
                AppendNumber(out, date.day, int(used));
                break;
            case 'M':
                AppendNumber(out, date.month, int(used));
                break;
            case 'H':
                AppendNumber(out, time.hour, int(used));
                break;
            case 'N':
                AppendNumber(out, time.minute, int(used));
                break;
            case 'S':
                AppendNumber(out, time.second, int(used));
                break;
            case 'Y':
                // One or two Y give the year's last two digits, and three or more give the whole
                // year padded to four: 2024 as "24" or "2024".
                used = run;
                AppendNumber(out, run <= 2 ? date.year % 100 : date.year, run <= 2 ? 2 : 4);
                break;
            case 'Z':
                used = run;
                // One Z gives the milliseconds unpadded, and two or more give three padded digits:
                // 45 as "45" or "045".
                AppendNumber(out, time.msec, run == 1 ? 1 : 3);
                break;
            default:
                // Letters with no meaning here, such as "T", are copied as they stand, the whole
                // run at once.
                used = run;
                out.append(pattern, i, run);
                break;
        }
        i += used;
    }
    return out;
}
