// Formatting values with a column format and reading displayed numbers back.
#include "output/table/value_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

// Generous bounds that keep a stored format from asking for huge texts.
constexpr int kMaxWidth = 64;
constexpr int kMaxPrecision = 30;

using Conversion = ValueFormat;

// Reads a number of at most two digits; false when there are more.
bool ReadSmallNumber(const std::string& f, size_t& i, int& out, int limit) {
    out = 0;
    size_t digits = 0;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
        out = out * 10 + (f[i++] - '0');
        if (++digits > 2 || out > limit)
            return false;
    }
    return true;
}

std::optional<Conversion> ParseFormat(const std::string& f) {
    Conversion c;
    bool found = false;
    std::string* literal = &c.Prefix;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            *literal += f[i];
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '%') {
            *literal += '%';
            ++i;
            continue;
        }
        if (found)
            return std::nullopt;
        found = true;
        for (++i; i < f.size() && std::string_view("-+ 0").find(f[i]) != std::string::npos; ++i) {
            c.Left |= f[i] == '-';
            c.Plus |= f[i] == '+';
            c.Space |= f[i] == ' ';
            c.Zero |= f[i] == '0';
        }
        if (!ReadSmallNumber(f, i, c.Width, kMaxWidth))
            return std::nullopt;
        if (i < f.size() && f[i] == '.') {
            ++i;
            if (!ReadSmallNumber(f, i, c.Precision, kMaxPrecision))
                return std::nullopt;
        }
        if (i >= f.size())
            return std::nullopt;
        c.Type = static_cast<char>(f[i] | 0x20);
        if (std::string_view("fegn").find(c.Type) == std::string::npos)
            return std::nullopt;
        literal = &c.Suffix;
    }
    if (!found)
        return std::nullopt;
    return c;
}

// A finite double's magnitude as Mantissa * 2^Exponent, exactly.
struct Binary {
    uint64_t Mantissa;
    int Exponent;
};

Binary BinaryOf(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased == 0)
        return {fraction, -1074};
    return {fraction | (uint64_t{1} << 52), biased - 1075};
}

// A value lying exactly halfway between two texts with `decimals` decimals is a binary
// fraction with exactly decimals + 1 decimals (M * 2^-(decimals + 1), M odd).
bool IsExactHalf(double value, int decimals) {
    if (!std::isfinite(value) || value == 0)
        return false;
    const Binary binary = BinaryOf(value);
    return binary.Exponent + std::countr_zero(binary.Mantissa) == -(decimals + 1);
}

// An exact half rounded away from zero (5054.25 as "5054.3", as metering reports are read,
// where the standard conversion would round to even): its exact text with one more decimal,
// which ends in 5, loses that digit and is counted up by one in the last place kept. Exact
// for any magnitude, where moving the value by its last bit would not be.
char* HalfAwayFromZero(double value, int decimals, char* out, char* limit) {
    char* end = std::to_chars(out, limit, value, std::chars_format::fixed, decimals + 1).ptr;
    --end;
    if (decimals == 0)
        --end;
    char* first = out + (*out == '-');
    char* p = end;
    while (p != first) {
        --p;
        if (*p == '.')
            continue;
        if (*p != '9') {
            ++*p;
            return end;
        }
        *p = '0';
    }
    std::memmove(first + 1, first, static_cast<size_t>(end - first));
    *first = '1';
    return end + 1;
}

// Room for any number a conversion writes: 309 integer digits, 30 decimals, sign and point,
// or padding to the largest width.
constexpr size_t kNumberRoom = 512;

constexpr uint64_t kPowersOf10[] = {1,
                                    10,
                                    100,
                                    1000,
                                    10000,
                                    100000,
                                    1000000,
                                    10000000,
                                    100000000,
                                    1000000000,
                                    10000000000,
                                    100000000000,
                                    1000000000000,
                                    10000000000000,
                                    100000000000000,
                                    1000000000000000,
                                    10000000000000000,
                                    100000000000000000,
                                    1000000000000000000};
constexpr int kMaxFastDecimals = 18;

// The text of std::to_chars(value, fixed, decimals) by integer arithmetic, for a finite value
// whose scaled magnitude stays below 10^18: the exact binary value m * 2^e times 10^decimals,
// rounded to the nearest whole number (an exact tie to even, as to_chars does). nullptr when
// the value is out of that range; otherwise the end of the text written at out.
char* FixedDigits(double value, int decimals, char* out) {
    if (decimals > kMaxFastDecimals || !std::isfinite(value))
        return nullptr;
    const uint64_t scale = kPowersOf10[decimals];
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e18 / static_cast<double>(scale)))
        return nullptr;
    uint64_t scaled = 0;
    if (magnitude != 0) {
        const auto [mantissa, exponent] = BinaryOf(value);
        if (exponent >= 0) {
            scaled = (mantissa << exponent) * scale;
        } else if (exponent > -128) {
            const unsigned shift = static_cast<unsigned>(-exponent);
            const unsigned __int128 exact = static_cast<unsigned __int128>(mantissa) * scale;
            scaled = static_cast<uint64_t>(exact >> shift);
            const unsigned __int128 rest =
                exact - (static_cast<unsigned __int128>(scaled) << shift);
            const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
            if (rest > half || (rest == half && (scaled & 1)))
                ++scaled;
        }
    }
    if (std::signbit(value))
        *out++ = '-';
    out = std::to_chars(out, out + 20, scaled / scale).ptr;
    if (decimals == 0)
        return out;
    *out++ = '.';
    uint64_t rest = scaled % scale;
    for (int i = decimals - 1; i >= 0; --i, rest /= 10)
        out[i] = static_cast<char>('0' + rest % 10);
    return out + decimals;
}

// The conversion's number at out (sign, digits, padding to the width, separator for the
// decimal point); returns its length. out holds kNumberRoom characters.
size_t WriteNumber(const Conversion& c, double value, char separator, char* out) {
    const int precision = c.Precision < 0 ? (c.Type == 'g' ? 15 : 2) : c.Precision;
    const bool fixed = c.Type == 'f' || c.Type == 'n';
    char* digits = out;
    if (!std::signbit(value) || std::isnan(value)) {
        if (c.Plus)
            *digits++ = '+';
        else if (c.Space)
            *digits++ = ' ';
    }
    char* end = nullptr;
    if (fixed)
        end = IsExactHalf(value, precision)
                  ? HalfAwayFromZero(value, precision, digits, out + kNumberRoom)
                  : FixedDigits(value, precision, digits);
    if (!end) {
        const std::chars_format style = c.Type == 'e'   ? std::chars_format::scientific
                                        : c.Type == 'g' ? std::chars_format::general
                                                        : std::chars_format::fixed;
        const auto r = std::to_chars(digits, out + kNumberRoom, value, style, precision);
        end = r.ec == std::errc() ? r.ptr : digits;
    }
    size_t size = static_cast<size_t>(end - out);
    if (static_cast<int>(size) < c.Width) {
        const size_t fill = static_cast<size_t>(c.Width) - size;
        if (c.Left) {
            std::fill_n(end, fill, ' ');
        } else {
            const bool zeros =
                c.Zero && size > 0 && std::isdigit(static_cast<unsigned char>(end[-1]));
            const size_t at = zeros && (out[0] == '-' || out[0] == '+' || out[0] == ' ') ? 1 : 0;
            std::memmove(out + at + fill, out + at, size - at);
            std::fill_n(out + at, fill, zeros ? '0' : ' ');
        }
        size += fill;
    }
    std::replace(out, out + size, '.', separator);
    return size;
}

// A text of the plain kind the table writes (an optional sign, digits, optionally separator
// and digits) with at most 15 digits, read without a copy. Such digits are an exact double and
// so is any power of ten up to 10^22, so their quotient is the correctly rounded value that
// std::from_chars gives. nullopt for any other text (read the general way).
std::optional<double> PlainDecimal(std::string_view s, char separator) {
    if (std::isdigit(static_cast<unsigned char>(separator)) || separator == '+' || separator == '-')
        return std::nullopt;
    size_t i = 0;
    const bool negative = s[0] == '-';
    if (s[0] == '+' || s[0] == '-')
        ++i;
    uint64_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            digits = digits * 10 + static_cast<uint64_t>(s[i] - '0');
            decimals += point;
            if (++count > 15)
                return std::nullopt;
        } else if (s[i] == separator && !point && count > 0) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0 || (point && decimals == 0))
        return std::nullopt;
    const double value = static_cast<double>(digits) / static_cast<double>(kPowersOf10[decimals]);
    return negative ? -value : value;
}

}  // namespace

ValueFormat ParseValueFormat(const std::string& format) {
    static const Conversion kDefault = *ParseFormat("%1.2f");
    const std::optional<Conversion> parsed = ParseFormat(format);
    return parsed ? *parsed : kDefault;
}

std::string FormatValue(const std::string& format, double value, char separator) {
    return FormatValue(ParseValueFormat(format), value, separator);
}

std::string FormatValue(const ValueFormat& c, double value, char separator) {
    std::string text;
    SetValueText(text, c, value, separator);
    return text;
}

bool SetValueText(std::string& text, const ValueFormat& c, double value, char separator) {
    char number[kNumberRoom];
    const std::string_view shown(number, WriteNumber(c, value, separator, number));
    if (text.size() == c.Prefix.size() + shown.size() + c.Suffix.size() &&
        text.compare(0, c.Prefix.size(), c.Prefix) == 0 &&
        text.compare(c.Prefix.size(), shown.size(), shown) == 0 &&
        text.compare(c.Prefix.size() + shown.size(), c.Suffix.size(), c.Suffix) == 0)
        return false;
    text.assign(c.Prefix).append(shown).append(c.Suffix);
    return true;
}

std::optional<double> ParseValueText(const std::string& text, char separator) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const std::string_view trimmed(text.data() + first, text.find_last_not_of(' ') - first + 1);
    if (const std::optional<double> plain = PlainDecimal(trimmed, separator))
        return plain;
    std::string s(trimmed);
    if (separator != '.' && s.find('.') != std::string::npos)
        return std::nullopt;
    std::replace(s.begin(), s.end(), separator, '.');
    if (s[0] == '+')
        s.erase(0, 1);
    double value = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
