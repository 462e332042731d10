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
