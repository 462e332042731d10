// Conversions between a single-byte code page (866, 1251) and UTF-8, by the operating system.
#pragma once

#include <string>
#include <string_view>

// Bytes of the code page -> UTF-8; bytes the code page leaves unassigned become "?".
std::string CodePageToUtf8(unsigned codePage, std::string_view bytes);
// UTF-8 -> bytes of the code page; characters it lacks, and invalid UTF-8, become "?".
std::string Utf8ToCodePage(unsigned codePage, std::string_view utf8);
