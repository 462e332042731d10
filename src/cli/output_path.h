// Checking, before any work is done, that an output file of velorm-cli can be written.
#pragma once

#include <string>

// "" when path names a file that can be written (its directory exists and is writable, and
// it is not itself a directory); else why it cannot be written.
std::string OutputPathProblem(const std::string& path);
