// A text file the user gives for a report's header or signature field, as lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// More than this is not a header someone wrote; such a file is refused.
inline constexpr uint64_t kMaxTextLinesBytes = 1 << 20;

// The lines of the file, split at LF with every CR dropped; a line break at the end adds no
// empty line. Nothing when the file cannot be read or is larger than kMaxTextLinesBytes.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);
