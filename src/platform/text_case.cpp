// Lower-casing UTF-8 text code point by code point through the system's Unicode tables.
#include "platform/text_case.h"

#include "platform/utf8.h"

std::string Utf8LowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        const char32_t cp = DecodeUtf8(text, at, length);
        if (length == 0) {
            out += text[at++];
            continue;
        }
        AppendUtf8(
            cp < 0x80 ? ((cp >= 'A' && cp <= 'Z') ? cp + ('a' - 'A') : cp) : LowerCodePoint(cp),
            out);
        at += length;
    }
    return out;
}
