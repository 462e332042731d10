// Matching a column title or a task name against a task name, as the automatic assignment of
// archive parameters to report columns does.
#pragma once

#include <string>

// True when the text names a sum: it holds "+", "сум", "sum" or "итог".
bool IsSumName(const std::string& text);

// True when the name a (a column title or a task name) fits the task name b: both begin
// alike ("t", "P"/"p", "G"/"g", "Q"/"q", "T", Cyrillic "Р" and "Т" counting as the Latin
// letters; any other first character is a class of its own), both or neither name a sum, and
// b equals a or holds a's first word (joined with the second when the first is shorter than
// three bytes). An empty name matches nothing.
bool NamesMatch(const std::string& a, const std::string& b);
