// Checking, before any work is done, that an output file of velorm-cli can be written.
#pragma once

#include <string>

// "" when path names a file that can be written (its directory exists and is writable, and
// it is not itself a directory); else why it cannot be written.
std::string OutputPathProblem(const std::string& path);
// "" when dir is a writable directory, or can be made: its nearest existing ancestor is a
// writable directory; else why files cannot be written into it.
std::string OutputDirProblem(const std::string& dir);
