// Decoding and encoding single UTF-8 sequences.
#include "platform/utf8.h"

// Returns 1 for ASCII, continuation bytes 80..BF, C0 and C1 (which could only start overlong
// forms) and F5..FF (which could only reach beyond U+10FFFF).
size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2)
        return 2;
    return 1;
}

char32_t DecodeUtf8(std::string_view text, size_t at, size_t& length) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    length = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    // Zero continuation bytes means a non-ASCII byte that starts no sequence; length stays 0.
    const size_t count = Utf8SequenceLength(lead) - 1;
    if (count == 0)
        return 0;
    // The mask keeps the lead's payload bits: 0x1F for one continuation byte, 0x0F for two, 0x07
    // for three.
    char32_t cp = lead & (0x3F >> count);
    for (size_t i = 1; i <= count; ++i) {
        // A sequence cut off by the end of text, or one with a byte outside 80..BF, fails with
        // length 0.
        if (at + i >= text.size() || (byte(at + i) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    // Rejects overlong forms. For example, E0 80 80 decodes to 0, which is below 0x800, the
    // smallest three-byte value. Surrogates and values past U+10FFFF (F4 90 80 80 gives 0x110000)
    // are rejected too.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[count] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    length = count + 1;
    return cp;
}

void AppendUtf8(char32_t cp, std::string& out) {
    // No validity check is made here; the byte count follows only the size of cp. For example,
    // U+0436 becomes D0 B6.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
