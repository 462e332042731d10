// The three questions a long reading from a controller asks after a read error.
#pragma once

#include <string>

enum class ReadErrorChoice { Repeat, Leave, Skip, SkipAll };

// Yes repeats, Cancel leaves, Ignore skips the command.
ReadErrorChoice AskRetryCancelSkip(const std::string& text, const std::string& mode,
                                   const std::string& command);
// Yes skips, Yes to all skips this and every later error, Retry repeats, Cancel leaves.
ReadErrorChoice AskSkipAllRetryCancel(const std::string& text, const std::string& mode,
                                      const std::string& command);
// Yes repeats, Cancel leaves.
ReadErrorChoice AskRetryCancel(const std::string& text, const std::string& mode);
