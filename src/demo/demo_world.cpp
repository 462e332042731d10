// Writes the demo world and the settings file that points the program at it.
#include "demo/demo_world.h"

#include "demo/demo_db.h"
#include "demo/demo_flash.h"
#include "demo/demo_library.h"
#include "demo/demo_old_reports.h"
#include "demo/demo_sim_config.h"
#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "shell/settings_keys.h"

namespace {

// message starts out as the path, and whatever text CreateDirectoryPath leaves in it becomes the
// error when the call fails.
bool MakeDirectory(const std::string& path, std::string& error) {
    std::string message = path;
    if (CreateDirectoryPath(path, message))
        return true;
    error = message;
    return false;
}

bool WriteSettingsFile(const std::string& settingsFile, const DemoWorld& world,
                       std::string& error) {
    // The folder that holds the settings file is created before anything is saved into it.
    if (!MakeDirectory(ExcludeTrailingPathDelimiter(ExtractFilePath(settingsFile)), error))
        return false;
    IniFile ini(settingsFile);
    // The settings name the zip database with the zip kind, not dbDirectory, so the program opens
    // the archive form of the demo database.
    ini.WriteString(kSectionCommon, kKeyDbPath, world.dbZip);
    ini.WriteInteger(kSectionCommon, kKeyDbKind, kDbKindZip);
    ini.WriteString(kSectionCommon, kKeyReportsDir, world.reportsDir);
    ini.WriteString(kSectionCommon, kKeyModulesDir, world.modulesDir);
    if (ini.Save())
        return true;
    error = "cannot write " + settingsFile;
    return false;
}

}  // namespace

bool WriteDemoWorld(const std::string& outDir, const std::string& settingsFile, DemoWorld& world,
                    std::string& error, int simPort, const DemoClock& clock) {
    // The database comes first because WriteDemoReports builds its task queue over
    // world.dbDirectory. Any early return leaves world filled only up to the failing step.
    DemoConfigDbWritten db;
    if (!WriteDemoConfigDb(outDir, db, error))
        return false;
    world.dbDirectory = db.directory;
    world.dbZip = db.zip;
    world.dbFileCount = db.fileCount;
    world.reportsDir = JoinPath(outDir, "Reports");
    world.modulesDir = JoinPath(outDir, "Modules");
    world.flashDir = JoinPath(outDir, "Flash");
    if (!MakeDirectory(world.reportsDir, error) || !MakeDirectory(world.modulesDir, error))
        return false;
    // Only FileTime is taken from the clock; the other flash options keep their defaults, so the
    // archives end at the hour before clock.Time.
    DemoFlashOptions flashOptions;
    flashOptions.FileTime = clock.Time;
    const DemoFlashWriting flash = WriteDemoFlash(world.flashDir, flashOptions);
    if (!flash.Error.empty()) {
        error = flash.Error;
        return false;
    }
    // This step reads the archive files just written to flashDir. The world.reports it fills is
    // used below by the library, the simulator configuration and the old reports.
    if (!WriteDemoReports(world.dbDirectory, world.reportsDir, world.modulesDir, world.flashDir,
                          simPort, world.reports, error))
        return false;
    world.libraryDir = JoinPath(outDir, "replib");
    if (!WriteDemoLibrary(world.libraryDir, world.reports, error))
        return false;
    world.simConfig = JoinPath(outDir, "velorm-sim.json");
    // The simulator is given dbZip, the same database path the settings file names.
    if (!WriteFileAtomic(world.simConfig,
                         DemoSimConfigJson(world.reports.Controller, clock, world.dbZip))) {
        error = "cannot write " + world.simConfig;
        return false;
    }
    world.oldReportsDir = JoinPath(outDir, "OldReports");
    // The old report files cover the controller module's hourly archive parameters.
    if (!WriteDemoOldReports(world.oldReportsDir, world.reports.Controller.HourlyArchives,
                             world.oldReports, error))
        return false;
    // With an empty settingsFile no settings are written and the call succeeds with world fully
    // filled.
    return settingsFile.empty() || WriteSettingsFile(settingsFile, world, error);
}
