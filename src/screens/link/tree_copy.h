// Copying every file below one directory to places a mapping chooses, reporting what failed.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Every regular file below dir, as paths relative to dir with "/" between the parts, in name
// order level by level; symbolic links are neither followed nor listed. complete is false when
// some directory could not be read.
std::vector<std::string> FilesBelow(const std::string& dir, bool& complete);

// Copies each relative file of files from fromDir to the path target(relative) (creating its
// directory), overwriting. Returns the first file (full source path) that could not be copied,
// "" when all were; the others are still tried.
std::string CopyFilesBelow(const std::string& fromDir, const std::vector<std::string>& files,
                           const std::function<std::string(const std::string&)>& target);
