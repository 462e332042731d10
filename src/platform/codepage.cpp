// Code page conversions: ASCII passes as it is, the rest goes to the operating system.
#include "platform/codepage.h"

#include "platform/codepage_text.h"
#include "platform/utf8.h"

namespace {

// The code pages used by the Oem and Sys functions below.
constexpr unsigned kOem = 866;
constexpr unsigned kSys = 1251;

// Bytes below 0x80 mean the same in both code pages and in UTF-8, so text made only of them is
// copied without a conversion.
bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

}  // namespace

std::string SysToUtf8(std::string_view sys) {
    return IsAscii(sys) ? std::string(sys) : CodePageToUtf8(kSys, sys);
}

std::string Utf8ToSys(std::string_view utf8) {
    return IsAscii(utf8) ? std::string(utf8) : Utf8ToCodePage(kSys, utf8);
}

std::string OemToUtf8(std::string_view oem) {
    return IsAscii(oem) ? std::string(oem) : CodePageToUtf8(kOem, oem);
}

std::string Utf8ToOem(std::string_view utf8) {
    return IsAscii(utf8) ? std::string(utf8) : Utf8ToCodePage(kOem, utf8);
}

// A length of 0 from DecodeUtf8 marks a sequence it rejects; empty text returns true.
bool IsValidUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        DecodeUtf8(text, at, length);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}
