// Numbers typed into the link window's fields: hexadecimal and decimal texts read as integers.
#pragma once

#include <optional>
#include <string_view>

// The text read as a hexadecimal number (as "$" + text would be): leading blanks are skipped,
// then one to eight hexadecimal digits and nothing else. nullopt otherwise.
std::optional<long long> HexNumber(std::string_view text);
// The text read as a decimal integer: leading blanks, an optional sign, one to nine digits
// and nothing else. nullopt otherwise.
std::optional<long long> DecimalNumber(std::string_view text);
