// Renaming a module directory and the module files named after it.
#pragma once

#include <string>

// Renames oldDir to newDir (both without a trailing delimiter) and then each file directly
// inside whose name without extension is the old directory name (the module's .tsk, .ini, .prm)
// to the new name with its own extension. Nothing happens when both have the same last name
// component or different parent directories. An existing newDir or file is never overwritten:
// the directory is then left as it is, a file keeps its old name. False with message set when
// something was refused or failed.
bool RenameModuleDir(const std::string& oldDir, const std::string& newDir, std::string& message);
