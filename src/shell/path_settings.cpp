// Saving the path dialog's choices: the database, the report-forms and modules directories.
#include "shell/path_settings.h"

#include "model/configdb/config_db.h"
#include "platform/file_search.h"
#include "platform/ini_file.h"
#include "shell/program_state.h"
#include "shell/settings_keys.h"

// Examples: a closed database leaves the flag as it was. Requested "/x.zip" against saved "/y.zip"
// gives true. The same path with 10 entries loaded out of 12 files also gives true.
bool ReloadPendingAfterSave(bool pending, bool dbOpened, const std::string& requestedPath,
                            const std::string& savedPath, size_t entryCount, size_t fileCount) {
    if (!dbOpened)
        return pending;
    if (requestedPath != savedPath)
        return true;
    return pending || entryCount != fileCount;
}

namespace {

PathSaveState CreateDirectories(const std::string& reportsDir, const std::string& modulesDir) {
    // The reason is not shown: the dialog moves the focus to the edit instead.
    std::string message;
    // The modules directory is not attempted once the reports directory fails, so at most one
    // failure state is returned.
    if (!CreateDirectoryPath(reportsDir, message))
        return pssReportsDirFailed;
    if (!CreateDirectoryPath(modulesDir, message))
        return pssModulesDirFailed;
    return pssSaved;
}

bool WriteSettings(const tKesh_BDZemra_forBDD7& db, const std::string& reportsDir,
                   const std::string& modulesDir) {
    // Keys are written in this order, and the result is whether the file could be saved.
    IniFile ini(Shell().SettingsFileName);
    ini.WriteString(kSectionCommon, kKeyDbPath, db.DbPath());
    ini.WriteInteger(kSectionCommon, kKeyDbKind, db.DbKind());
    ini.WriteString(kSectionCommon, kKeyReportsDir, reportsDir);
    ini.WriteString(kSectionCommon, kKeyModulesDir, modulesDir);
    return ini.Save();
}

}  // namespace

PathSaveState SavePathSettings(const std::string& reportsDir, const std::string& modulesDir,
                               const std::string& savedDbPath) {
    tKesh_BDZemra_forBDD7& db = ConfigDb();
    ProgramState& shell = Shell();
    // The reload flag is updated before any check, so it changes even when the save then fails.
    shell.DbReloadPending =
        ReloadPendingAfterSave(shell.DbReloadPending, db.DbOpened(), db.RequestedPath(),
                               savedDbPath, db.EntryCount(), db.DbFileCount());

    const PathSaveState dirs = CreateDirectories(reportsDir, modulesDir);
    if (dirs != pssSaved)
        return dirs;
    // The directories are created before this test, so they remain on disk even when the database
    // is closed.
    if (!db.DbOpened())
        return pssDbClosed;
    if (!WriteSettings(db, reportsDir, modulesDir))
        return pssSettingsNotWritten;
    // Shell() takes the new paths only after the file is written, so a failed save keeps the old
    // values in force.
    shell.DbPath = db.DbPath();
    shell.ReportsDir = reportsDir;
    shell.ModulesDir = modulesDir;
    return pssSaved;
}

std::string DatabaseOriginHint(bool dbOpened, const std::string& settingsFile) {
    // The hint is only for the case of no open database. It embeds settingsFile so the command it
    // shows writes to the settings file in use.
    if (dbOpened)
        return "";
    return "БД-Zemra (каталог или zip-архив с описаниями алгоритмов, модулей и очередей задач) "
           "поставляется вместе с контроллерами, а чтобы попробовать программу без нее, команда "
           "\"velorm-cli demo --out КАТАЛОГ --settings " +
           settingsFile +
           "\" создает демонстрационную БД-Zemra с отчетными формами и модулями (после нее "
           "перезапустите программу).";
}
