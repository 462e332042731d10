// Options several velorm-cli commands share, declared once.
#include "cli/shared_options.h"

#include "cli/command.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/profile_paths.h"
#include "shell/settings_check.h"
#include "shell/settings_keys.h"

void AddProgramPathOptions(CLI::App& command, ProgramPathOptions& options) {
    command
        .add_option("--settings", options.settings,
                    "the program's settings file, whose report-forms and modules directories "
                    "and database the command uses")
        ->type_name("FILE")
        ->default_str(VendorConfigFile(kVendorName, false, true));
    command
        .add_option("--reports-dir", options.reportsDir,
                    "report-forms directory, in place of the settings file's")
        ->type_name("DIR");
    command
        .add_option("--modules-dir", options.modulesDir,
                    "modules directory, in place of the settings file's")
        ->type_name("DIR");
    command
        .add_option("--db", options.db,
                    "configuration database (directory or zip archive), in place of the "
                    "settings file's")
        ->type_name("PATH");
}

bool ResolveProgramPaths(const ProgramPathOptions& options, ProgramPaths& paths,
                         std::string& error) {
    paths.settingsFile =
        options.settings.empty() ? VendorConfigFile(kVendorName, false, true) : options.settings;
    if (!options.settings.empty() && !FileExists(options.settings)) {
        error = "settings file " + options.settings + " does not exist";
        return false;
    }
    const IniFile settings(paths.settingsFile);
    error = SettingsReadProblem(settings);
    if (!error.empty())
        return false;
    const auto pick = [&settings](const std::string& given, const char* key) {
        return given.empty() ? settings.ReadString(kSectionCommon, key, "") : given;
    };
    paths.reportsDir = pick(options.reportsDir, kKeyReportsDir);
    paths.modulesDir = pick(options.modulesDir, kKeyModulesDir);
    paths.dbPath = pick(options.db, kKeyDbPath);
    return true;
}

void AddLinkOptions(CLI::App& command, LinkOptions& options) {
    command
        .add_option("--timeout", options.timeout,
                    "answer time-out in seconds for this run, used when it lies from the link's "
                    "own up to 10")
        ->type_name("S")
        ->check(WholeNumber(1, 10));
    command
        .add_option("--repeats", options.repeats,
                    "repeats of a request that got no answer, for this run")
        ->type_name("N")
        ->check(WholeNumber(1, 5));
}
