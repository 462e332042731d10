// The settings check run at every activation of the main window.
#pragma once

#include <string>

class IniFile;

// Re-reads the paths of the settings file into Shell(), opens the configuration database
// (Shell().DbPath is set only when that succeeds) and checks the report-forms and modules
// directories, falling back to the given defaults. True when the database opened and both
// directories exist. The first successful check on a profile without a settings file writes
// the file with the keys WayBD, WayReports, WayModuls and WayUSBFlash. A settings file that
// exists but cannot be read leaves the defaults in force, is never written, and its problem is
// kept in Shell().SettingsProblem.
bool CheckSettings(const std::string& defaultReportsDir, const std::string& defaultModulesDir);

// The database path tried when the settings file names none: the vendor folder's
// "BD-Zemra.zip" (the vendor folder is created when missing).
std::string DefaultDbPath();

// "Не удалось прочитать файл настроек PATH: REASON" for a settings file that exists but could
// not be read; empty when it was read or does not exist.
std::string SettingsReadProblem(const IniFile& ini);
