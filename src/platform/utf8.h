// Decoding and encoding single UTF-8 sequences.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Length of the UTF-8 sequence that starts with byte lead (1 for a byte that starts none).
size_t Utf8SequenceLength(unsigned char lead);
// The code point at text[at] and its length in bytes; length 0 when the bytes there start no
// valid sequence (a stray, overlong or cut-off one, a surrogate, beyond U+10FFFF).
char32_t DecodeUtf8(std::string_view text, size_t at, size_t& length);
// Appends the UTF-8 sequence of a code point.
void AppendUtf8(char32_t cp, std::string& out);
