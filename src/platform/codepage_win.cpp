// Code page conversions by the Windows tables: each byte of the code page is turned into its
// character once with MultiByteToWideChar, and both directions look characters up there.
#include <windows.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/codepage_text.h"
#include "platform/utf8.h"

namespace {

struct CodePageTable {
    std::array<char32_t, 256> toUnicode{};  // 0 for a byte the code page leaves unassigned
    std::unordered_map<char32_t, char> fromUnicode;
};

// Windows maps the unassigned bytes of some code pages (0x98 of 1251) to C1 control
// characters; no text has those, so they count as unassigned, as they do elsewhere.
CodePageTable MakeTable(unsigned codePage) {
    CodePageTable table;
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        wchar_t wide = 0;
        if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &byte, 1, &wide, 1) != 1)
            continue;
        if (b >= 0x80 && wide >= 0x80 && wide <= 0x9F)
            continue;
        table.toUnicode[size_t(b)] = wide;
        table.fromUnicode.emplace(wide, byte);
    }
    return table;
}

const CodePageTable& TableFor(unsigned codePage) {
    static const CodePageTable oem = MakeTable(866);
    static const CodePageTable sys = MakeTable(1251);
    return codePage == 866 ? oem : sys;
}

}  // namespace

std::string CodePageToUtf8(unsigned codePage, std::string_view bytes) {
    const CodePageTable& table = TableFor(codePage);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const char32_t cp = table.toUnicode[static_cast<unsigned char>(byte)];
        if (cp == 0 && byte != '\0')
            out += '?';
        else
            AppendUtf8(cp, out);
    }
    return out;
}

std::string Utf8ToCodePage(unsigned codePage, std::string_view utf8) {
    const CodePageTable& table = TableFor(codePage);
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        size_t length = 0;
        const char32_t cp = DecodeUtf8(utf8, at, length);
        if (length == 0) {
            // A broken sequence: one "?" for the bytes its first byte announces.
            out += '?';
            at += std::min(Utf8SequenceLength(static_cast<unsigned char>(utf8[at])),
                           utf8.size() - at);
            continue;
        }
        const auto found = table.fromUnicode.find(cp);
        out += found != table.fromUnicode.end() ? found->second : '?';
        at += length;
    }
    return out;
}
