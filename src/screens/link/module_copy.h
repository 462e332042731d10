// Copying a whole module to a new directory named "<name> copy1", "<name> copy2", ...
#pragma once

#include <string>

// The name of a copy of the module directory name: "copy" followed by a number in name gets
// the number increased by one; otherwise " copy1" is appended.
std::string CopyModuleName(const std::string& name);

// Copies every file of moduleDir (a subdirectory of modulesDir) into the directory of the copy,
// the directory name being replaced (letter case ignored) by the copy's name in the part of
// each path below modulesDir only; existing files are overwritten, files that cannot be copied
// are skipped. Returns the directory of the copied task queue with a trailing delimiter, or
// moduleDir when there is none.
std::string CopyModule(const std::string& modulesDir, const std::string& moduleDir);
