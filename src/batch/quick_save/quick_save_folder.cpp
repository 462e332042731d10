// Keeping the quick-save folder.
#include "batch/quick_save/quick_save_folder.h"

#include "platform/ini_file.h"
#include "shell/program_state.h"
#include "shell/settings_keys.h"

bool StoreQuickSaveDir(const std::string& settingsFile, const std::string& dir) {
    // Set before the settings file is touched, so the program keeps dir even when false is
    // returned.
    Shell().QuickSaveDir = dir;
    // With no settings file named, nothing is saved and false is returned.
    if (settingsFile.empty())
        return false;
    IniFile ini(settingsFile);
    ini.WriteString(kSectionCommon, kKeyQuickSaveDir, dir);
    return ini.Save();
}
