// Exit codes of velorm-cli beyond the reading's result codes 1 to 16.
#pragma once

inline constexpr int kExitSuccess = 0;
// An option or argument the parser refused.
inline constexpr int kExitUsage = 64;
// An input file that cannot be used (a settings or report file that does not exist).
inline constexpr int kExitBadInput = 65;
// Nothing could be read: every report tried failed (quick-save).
inline constexpr int kExitNothingRead = 69;
// An output file that cannot be written.
inline constexpr int kExitCannotWrite = 74;
// --require-complete: the report has rows with missing values.
inline constexpr int kExitIncomplete = 20;
// A chart was asked for a report without data rows; nothing was written.
inline constexpr int kExitNoRows = 21;
