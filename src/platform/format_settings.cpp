// The program-wide separators used when numbers and dates are turned into text.
#include "platform/format_settings.h"

#include <cctype>

FormatSettings& CurrentFormatSettings() {
    static FormatSettings settings;
    return settings;
}

char PatternSeparator(const std::string& pattern, char fallback) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(pattern[i]);
        if (c == '%') {
            // Skip the conversion with its flags ("%-d", "%Ey").
            while (i + 1 < pattern.size() &&
                   !std::isalpha(static_cast<unsigned char>(pattern[i + 1])))
                ++i;
            ++i;
        } else if (c < 0x80 && !std::isalnum(c) && c != ' ') {
            return static_cast<char>(c);
        }
    }
    return fallback;
}
