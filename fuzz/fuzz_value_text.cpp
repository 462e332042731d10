// Fuzz target: a column format, the bytes of a value and a cell text (three parts of the
// input). The value's text written in place must equal the one made afresh, and reading a text
// back must give what the standard library reads from the same digits.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "output/table/value_text.h"
#include "scratch_input.h"

namespace {

// ParseValueText's answer for text must be the one std::from_chars gives for its trimmed digits
// with the separator as the point, whenever the text is of that simple kind.
void CheckReadBack(const std::string& text, char separator) {
    const std::optional<double> read = ParseValueText(text, separator);
    std::string digits = text.substr(std::min(text.size(), text.find_first_not_of(' ')));
    digits.erase(std::min(digits.size(), digits.find_last_not_of(' ') + 1));
    if (digits.find('.') != std::string::npos && separator != '.')
        return;
    std::replace(digits.begin(), digits.end(), separator, '.');
    if (!digits.empty() && digits[0] == '+')
        digits.erase(0, 1);
    double expected = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), expected);
    const bool whole = r.ec == std::errc() && r.ptr == digits.data() + digits.size();
    if (whole && std::isfinite(expected) &&
        (!read || std::memcmp(&*read, &expected, sizeof expected) != 0))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = FuzzParts(data, size);
    const ValueFormat format = ParseValueFormat(std::string(FuzzPart(parts, 0)));
    const std::string_view bits = FuzzPart(parts, 1);
    double value = 0;
    if (!bits.empty())
        std::memcpy(&value, bits.data(), std::min(bits.size(), sizeof value));
    for (const char separator : {',', '.'}) {
        const std::string text = FormatValue(format, value, separator);
        std::string cell = " - ";
        SetValueText(cell, format, value, separator);
        if (cell != text || SetValueText(cell, format, value, separator))
            __builtin_trap();
        CheckReadBack(text, separator);
        CheckReadBack(std::string(FuzzPart(parts, 2)), separator);
    }
    return 0;
}
