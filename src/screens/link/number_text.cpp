// Reading the link window's hexadecimal and decimal fields.
#include "screens/link/number_text.h"

#include <cctype>
#include <cstddef>

namespace {

std::string_view SkipLeadingBlanks(std::string_view text) {
    size_t start = 0;
    // Any byte up to and including the space counts as a blank. Trailing blanks are not skipped,
    // so "1A " is refused.
    while (start < text.size() && static_cast<unsigned char>(text[start]) <= ' ')
        ++start;
    return text.substr(start);
}

// maxDigits keeps the value in range: eight hex digits reach at most 0xFFFFFFFF and nine decimal
// digits at most 999999999. Leading zeros count toward the limit.
std::optional<long long> Digits(std::string_view digits, int base, size_t maxDigits) {
    if (digits.empty() || digits.size() > maxDigits)
        return std::nullopt;
    long long value = 0;
    for (char c : digits) {
        const auto u = static_cast<unsigned char>(c);
        int d = -1;
        if (std::isdigit(u))
            d = c - '0';
        else if (base == 16 && std::isxdigit(u))
            d = std::toupper(u) - 'A' + 10;
        if (d < 0)
            return std::nullopt;
        // For "1A": 1, then 1*16+10 = 26.
        value = value * base + d;
    }
    return value;
}

}  // namespace

std::optional<long long> HexNumber(std::string_view text) {
    return Digits(SkipLeadingBlanks(text), 16, 8);
}

std::optional<long long> DecimalNumber(std::string_view text) {
    text = SkipLeadingBlanks(text);
    // At most one sign is taken. "-" alone leaves no digits and returns nullopt; "-12" gives -12
    // and "+5" gives 5.
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    const auto value = Digits(text, 10, 9);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}
