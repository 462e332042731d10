// Turning one fuzz input into the files a reader takes: a scratch directory per process and
// inputs made of several parts (one per file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Separates the parts of an input that stands for several files; the seed writer joins its
// files with it.
inline constexpr std::string_view kFuzzPartSeparator = "\n--velorm-fuzz-part--\n";

// A directory of this process, emptied at exit; the same for every input.
const std::string& FuzzScratchDir();
// Writes bytes as the file name in the scratch directory and returns its path.
std::string WriteFuzzFile(const std::string& name, std::string_view bytes);
// The input as text split at kFuzzPartSeparator; always at least one part.
std::vector<std::string_view> FuzzParts(const uint8_t* data, size_t size);
// The part index, or "" when the input has fewer parts.
std::string_view FuzzPart(const std::vector<std::string_view>& parts, size_t index);
// Joins the parts with kFuzzPartSeparator (what the seed writer stores).
std::string JoinFuzzParts(const std::vector<std::string>& parts);

// Empties the directory name of the scratch directory and writes every part of the input into
// it as a file: the part's first line is the file's path in the directory (letters, digits,
// "_", ".", "-" and "/" between names; anything else and "." or ".." names skip the part), the
// rest its bytes. Returns the directory.
std::string WriteFuzzTree(const std::string& name, const uint8_t* data, size_t size);
// The part of WriteFuzzTree for a file: its path, a line break and its bytes.
std::string FuzzTreeFile(const std::string& path, const std::string& bytes);
