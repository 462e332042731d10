// The names in a directory, for tests that check what a writer left behind.
#pragma once

#include <string>
#include <vector>

// The names of the files and directories directly in dir, sorted.
std::vector<std::string> DirectoryNames(const std::string& dir);
