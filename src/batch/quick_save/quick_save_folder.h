// The folder the quick save writes to, kept in the settings file.
#pragma once

#include <string>

// Stores dir as Common/WayFast of the settings file and as the program's quick-save directory.
// False when the settings file could not be written (the program still keeps dir).
bool StoreQuickSaveDir(const std::string& settingsFile, const std::string& dir);
