// Reading "COMn=DEVICE".
#include "cli/port_mapping.h"

#include "platform/files.h"

std::optional<std::pair<int, std::string>> ParsePortMapping(const std::string& text) {
    const size_t equals = text.find('=');
    // equals < 4 demands at least one digit after "COM", and equals + 1 == size refuses an empty
    // DEVICE.
    if (equals == std::string::npos || equals < 4 || equals + 1 == text.size() ||
        !SameText(text.substr(0, 3), "COM"))
        return std::nullopt;
    const std::string digits = text.substr(3, equals - 3);
    // digits is not empty here. More than three digits, a leading zero as in "COM01" or a
    // non-digit is refused, so stoi cannot overflow. "COM256=x" then fails the 255 limit.
    if (digits.size() > 3 || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int com = std::stoi(digits);
    if (com > 255)
        return std::nullopt;
    return std::make_pair(com, text.substr(equals + 1));
}
