// The separators of the user's regional settings on Windows.
#include <windows.h>

#include <string>

#include "platform/format_settings.h"

namespace {

// A value of the user's regional settings as ASCII text; "" when there is none.
std::string LocaleValue(LCTYPE type) {
    wchar_t value[80] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, value, 80) <= 0)
        return "";
    std::string ascii;
    for (const wchar_t* c = value; *c != L'\0'; ++c)
        ascii += *c < 0x80 ? char(*c) : ' ';
    return ascii;
}

}  // namespace

FormatSettings SystemFormatSettings() {
    FormatSettings fs;
    const std::string point = LocaleValue(LOCALE_SDECIMAL);
    if (point.size() == 1)
        fs.DecimalSeparator = point[0];
    // "dd.MM.yyyy" and "HH:mm:ss" have no conversions: the first sign that is not a letter,
    // digit or blank is the separator.
    fs.DateSeparator = PatternSeparator(LocaleValue(LOCALE_SSHORTDATE), fs.DateSeparator);
    fs.TimeSeparator = PatternSeparator(LocaleValue(LOCALE_STIMEFORMAT), fs.TimeSeparator);
    return fs;
}
