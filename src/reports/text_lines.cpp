// Reading a header or signature text file into lines.
#include "reports/text_lines.h"

#include "platform/files.h"

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
    const auto bytes = ReadWholeFile(path, kMaxTextLinesBytes);
    if (!bytes)
        return std::nullopt;
    // Starts with one empty line, so an empty file gives one empty line rather than none.
    std::vector<std::string> lines(1);
    for (uint8_t b : *bytes) {
        if (b == '\n')
            lines.emplace_back();
        else if (b != '\r')
            lines.back() += static_cast<char>(b);
    }
    // "a\nb\n" gives a and b, and a file holding just "\n" gives one empty line.
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    return lines;
}
