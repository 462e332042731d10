// Ring arithmetic of the controllers' archives: period to positions.
#include "comm/device/archive_ring.h"

#include <algorithm>
#include <cmath>

#include "comm/exchange/error_text.h"

namespace {
constexpr double kHalfMinute = 30.0 / 86400;
constexpr double kHour = 1.0 / 24;

// The 1e-9 counts a time that falls a rounding error below a day boundary as the later day.
int WholeDays(TDateTime t) {
    return static_cast<int>(std::floor(t + 1e-9));
}

ArchiveSpan NoData() {
    ArchiveSpan span;
    span.code = kNoDataForPeriod;
    return span;
}

// The hourly ring holds depth records, whole days of 24 each. A record's position is its hour plus
// 24 times its day's index in the ring; days are counted from a fixed base day, wrapped into
// 0..65535 even before it, then taken modulo the ring's days. Example: depth 720 is 30 days, so
// hour 5 of day 45 gives (45 % 30) * 24 + 5 = 365.
ArchiveSpan Hourly(int depth, TDateTime clock, TDateTime start, TDateTime end) {
    if (depth < 24 || depth % 24 != 0)
        return NoData();
    const int days = depth / 24;
    const int base = WholeDays(EncodeDate(2000, 1, 1));
    const auto p = [&](TDateTime t) {
        const int d = ((WholeDays(t) - base) % 65536 + 65536) % 65536;
        return (d % days) * 24 + DecodeTime(t).hour;
    };
    const TDateTime oldest = StartOfTheHour(clock - depth / 24.0);
    // last is the start of the last hour that is complete by end; start is raised to the oldest
    // hour still in the ring and floored to its hour.
    const TDateTime last = StartOfTheHour(end - kHour + 1e-9);
    start = StartOfTheHour(std::max(start, oldest) + 1e-9);
    // kHalfMinute lets a start and last that are equal up to rounding still form a one-record
    // span.
    if (last < start - kHalfMinute)
        return NoData();
    return {0, p(start), p(last), depth, start};
}

ArchiveSpan Daily(TDateTime clock, TDateTime start, TDateTime end, int reportHour) {
    const int h = reportHour > 23 || reportHour < 0 ? 0 : reportHour;
    const DateParts c = DecodeDate(clock);
    // A period ending on the clock's day ends one day earlier, or two days earlier when the
    // clock's hour is below the report hour; if that moves it before start there is no data.
    if (WholeDays(end) == WholeDays(clock)) {
        end -= DecodeTime(clock).hour < h ? 2 : 1;
        if (WholeDays(end) < WholeDays(start))
            return NoData();
    }
    const TDateTime last = StartOfTheDay(end);
    // The ring reaches back 366 days when the past year holds a 29 February: in a leap year from
    // March on, or in January and February after a leap year.
    const bool longRing =
        (IsLeapYear(c.year) && c.month > 2) || (IsLeapYear(c.year - 1) && c.month <= 2);
    const TDateTime oldest = StartOfTheDay(clock) - (longRing ? 366 : 365);
    start = StartOfTheDay(std::max(start, oldest) + 1e-9);
    const auto q = [](TDateTime t) { return DayOfYear(t) - 1; };
    // Positions are days of the year counted from 0; when start and last share a position but lie
    // a year apart, start moves one day on so that the two positions differ.
    if (q(start) == q(last) && start < last)
        start += 1;
    if (last < start - kHalfMinute)
        return NoData();
    return {0, q(start), q(last), IsLeapYear(c.year - 1) ? 366 : 365, start};
}

ArchiveSpan Monthly(int depth, TDateTime clock, TDateTime start, TDateTime end, int reportDay,
                    int reportHour) {
    // Only a 12-record ring or one of 48 or more is accepted. Beyond 12 records the position runs
    // over four years as (year % 4) * 12 + month - 1, so year % 4 of 1 and month 3 give 14; a
    // 12-record ring uses month - 1.
    if (depth < 12 || (depth > 12 && depth < 48))
        return NoData();
    const int d = reportDay >= 1 && reportDay <= 31 ? reportDay : 1;
    const int h = reportHour >= 0 && reportHour <= 23 ? reportHour : 0;
    const TimeParts ct = DecodeTime(clock);
    // Before the report hour, or within its first two minutes, the clock counts as the day before.
    // The last record is in the previous month when that day is before the report day, or whenever
    // the report day is below 15, and it falls on the report day cut to the month's length.
    const TDateTime reference = ct.hour < h || (ct.hour == h && ct.minute < 2) ? clock - 1 : clock;
    const DateParts r = DecodeDate(reference);
    int year = r.year, month = r.month;
    if (r.day < d || d < 15) {
        if (--month == 0) {
            month = 12;
            --year;
        }
    }
    const TDateTime last = EncodeDate(year, month, std::min(d, DaysInMonth(year, month)));
    end = std::min(end, last);
    const TDateTime oldest = IncMonth(EncodeDate(year - depth / 12, month, 1), 1);
    start = std::max(start, oldest);
    if (end < start - kHalfMinute)
        return NoData();
    const auto m = [depth](TDateTime t) {
        const DateParts p = DecodeDate(t);
        return depth < 13 ? p.month - 1 : (p.year % 4) * 12 + p.month - 1;
    };
    return {0, m(start), m(end), depth < 13 ? 12 : 48, StartOfTheMonth(start)};
}
}  // namespace

// end is cut to the clock before any kind is worked out; an unknown kind gives the no-data span.
ArchiveSpan ArchivePositions(int kind, int depth, TDateTime clock, TDateTime start, TDateTime end,
                             int reportDay, int reportHour) {
    end = std::min(end, clock);
    switch (kind) {
        case kArchiveHourly:
            return Hourly(depth, clock, start, end);
        case kArchiveDaily:
            return Daily(clock, start, end, reportHour);
        case kArchiveMonthly:
            return Monthly(depth, clock, start, end, reportDay, reportHour);
        default:
            return NoData();
    }
}
