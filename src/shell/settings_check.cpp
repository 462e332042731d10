// The settings check run at every activation of the main window.
#include "shell/settings_check.h"

#include "model/configdb/config_db.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/profile_paths.h"
#include "shell/program_state.h"
#include "shell/settings_keys.h"
#include "shell/stored_path.h"

std::string DefaultDbPath() {
    // The path from VendorPath gets its extension replaced with ".zip".
    return ChangeFileExt(VendorPath(kVendorName, "BD-Zemra", true), ".zip");
}

std::string SettingsReadProblem(const IniFile& ini) {
    // An empty LoadError covers both a file that was read and one that does not exist.
    if (ini.LoadError().empty())
        return "";
    return "Не удалось прочитать файл настроек " + ini.FileName() + ": " + ini.LoadError();
}

bool CheckSettings(const std::string& defaultReportsDir, const std::string& defaultModulesDir) {
    ProgramState& shell = Shell();
    IniFile ini(shell.SettingsFileName);
    // The existence check decides below whether the file is written for the first time.
    const bool fileExisted = FileExists(shell.SettingsFileName);
    shell.SettingsProblem = SettingsReadProblem(ini);

    // Missing keys fall back to the defaults: "" for the flash-disk and quick-save directories,
    // and the given defaults for the two directories.
    shell.FlashDiskDir = ini.ReadString(kSectionCommon, kKeyFlashDiskDir, "");
    shell.ReportsDir = ini.ReadString(kSectionCommon, kKeyReportsDir, defaultReportsDir);
    shell.ModulesDir = ini.ReadString(kSectionCommon, kKeyModulesDir, defaultModulesDir);
    shell.QuickSaveDir = ini.ReadString(kSectionCommon, kKeyQuickSaveDir, "");

    std::string path = ini.ReadString(kSectionCommon, kKeyDbPath, "");
    int kind = static_cast<int>(ini.ReadInteger(kSectionCommon, kKeyDbKind, kDbKindZip));
    // With no stored path, the kind is forced to zip whatever kind was stored, to match the ".zip"
    // default.
    if (path.empty()) {
        path = DefaultDbPath();
        kind = kDbKindZip;
    }
    path = NormalizeStoredPath(kind, path);

    std::string error;
    const bool dbOpened = ConfigDb().Open(kind, path, &error);
    // On failure Shell().DbPath keeps its previous value.
    if (dbOpened)
        shell.DbPath = path;

    // Both directory checks run even when the database failed, since each is a separate statement.
    const bool reportsOk = CheckDirOrDefault(shell.ReportsDir, defaultReportsDir);
    const bool modulesOk = CheckDirOrDefault(shell.ModulesDir, defaultModulesDir);
    const bool result = dbOpened && reportsOk && modulesOk;

    // The file is only written when everything succeeded and no file existed before, so an
    // existing but unreadable file is never overwritten. Four keys are written; the database kind
    // is not among them.
    if (result && !fileExisted) {
        ini.WriteString(kSectionCommon, kKeyDbPath, path);
        ini.WriteString(kSectionCommon, kKeyReportsDir, shell.ReportsDir);
        ini.WriteString(kSectionCommon, kKeyModulesDir, shell.ModulesDir);
        ini.WriteString(kSectionCommon, kKeyFlashDiskDir, shell.FlashDiskDir);
        ini.Save();
    }
    return result;
}
