// Options several velorm-cli commands share, declared once.
#include "cli/shared_options.h"

#include <optional>
#include <utility>

#include "cli/command.h"
#include "cli/output_path.h"
#include "cli/port_mapping.h"
#include "comm/serial/port_list.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/profile_paths.h"
#include "reports/report_records.h"
#include "shell/settings_check.h"
#include "shell/settings_keys.h"

// Binds the four options to fields of options, which the parser fills; the default shown for
// --settings is the program's own settings file, the same one ResolveProgramPaths falls back to
// when settings stays empty.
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
    // Only a file named by --settings is refused for not existing; for the default file, whether
    // it exists is kept in settingsExist so that SettingsGap can say what to do.
    paths.settingsFile =
        options.settings.empty() ? VendorConfigFile(kVendorName, false, true) : options.settings;
    if (!options.settings.empty() && !FileExists(options.settings)) {
        error = "settings file " + options.settings + " does not exist";
        return false;
    }
    paths.settingsExist = FileExists(paths.settingsFile);
    const IniFile settings(paths.settingsFile);
    error = SettingsReadProblem(settings);
    if (!error.empty())
        return false;
    // Each path takes its option when given, else the settings file's entry in kSectionCommon,
    // which is the empty text when the entry is absent.
    const auto pick = [&settings](const std::string& given, const char* key) {
        return given.empty() ? settings.ReadString(kSectionCommon, key, "") : given;
    };
    paths.reportsDir = pick(options.reportsDir, kKeyReportsDir);
    paths.modulesDir = pick(options.modulesDir, kKeyModulesDir);
    paths.dbPath = pick(options.db, kKeyDbPath);
    return true;
}

// A module naming an existing directory is used as is, minus its trailing delimiter; otherwise it
// is a name under the modules directory, or, when that directory is unknown, the text itself minus
// the trailing delimiter.
std::string ModuleDirOf(const std::string& module, const ProgramPaths& paths) {
    if (DirectoryExists(module) || paths.modulesDir.empty())
        return ExcludeTrailingPathDelimiter(module);
    return JoinPath(paths.modulesDir, module);
}

std::string SettingsGap(const ProgramPaths& paths, bool needsModulesDir, bool needsReportsDir) {
    struct Needed {
        const char *what, *key, *option;
    };
    // Only one gap is reported: a missing modules directory is named ahead of a missing
    // report-forms directory when both are needed.
    std::optional<Needed> missing;
    if (needsModulesDir && paths.modulesDir.empty())
        missing = Needed{"modules directory", kKeyModulesDir, "--modules-dir"};
    else if (needsReportsDir && paths.reportsDir.empty())
        missing = Needed{"report-forms directory", kKeyReportsDir, "--reports-dir"};
    if (!missing)
        return "";
    const std::string file = "settings file " + paths.settingsFile;
    const std::string instead = std::string(missing->option) + " DIR";
    // Two wordings: with no settings file at all the line suggests making a demo world at that
    // path; with a file that lacks the entry it names the section and key. Both end with the
    // option that replaces the entry.
    if (!paths.settingsExist)
        return file + " does not exist, so there is no " + missing->what +
               "; make a demo world with \"velorm-cli demo --out DIR --settings " +
               paths.settingsFile + "\", or give --settings FILE or " + instead;
    return file + " sets no " + missing->what + " (" + kSectionCommon + "/" + missing->key +
           "); give --settings FILE with one, or " + instead;
}

std::string SettingsGapForModule(const ProgramPaths& paths, const std::string& module,
                                 bool needsReportsDir) {
    // A module given as an existing directory needs no modules directory, so only a module that is
    // not one asks SettingsGap for it.
    return SettingsGap(paths, !DirectoryExists(module), needsReportsDir);
}

void AddLinkOptions(CLI::App& command, LinkOptions& options) {
    command
        .add_option("--timeout", options.timeout,
                    "answer time-out in seconds (1 to 10) for this run, used when it is not below "
                    "the link's own")
        ->type_name("S")
        ->check(WholeNumber(1, 10));
    command
        .add_option("--repeats", options.repeats,
                    "repeats of a request that got no answer (1 to 5), for this run")
        ->type_name("N")
        ->check(WholeNumber(1, 5));
    // --trace and --port come through AddLineOptions, so they are declared in one place for both
    // kinds of command.
    AddLineOptions(command, options);
}

void AddLineOptions(CLI::App& command, LinkOptions& options) {
    command
        .add_option("--trace", options.trace,
                    "append the exchange trace (\">> \" and \"<< \" lines, each with its time) to "
                    "FILE; \"-\" writes it to standard error")
        ->type_name("FILE|-");
    command
        .add_option("--port", options.ports,
                    "use DEVICE as serial port COMn for this run, in place of the settings "
                    "file's section Ports (may be given for several ports)")
        ->type_name("COMn=DEVICE")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // The validator accepts by returning the empty text; here the mapping only has to
                // parse, and StartLinkRun parses it again to use it.
                return ParsePortMapping(text) ? ""
                                              : "\"" + text +
                                                    "\" is not COMn=DEVICE (n from 1 "
                                                    "to 255)";
            },
            ""));
}

bool StartLinkRun(const ProgramPaths& paths, const LinkOptions& options, LinkRun& run,
                  std::string& error) {
    // The settings file's Ports section comes first, then each --port overwrites its COM number's
    // entry, so a later --port for the same COMn wins. The mapping is used unchecked because the
    // --port validator has already refused text that does not parse.
    run.ports = ReadComPortMap(paths.settingsFile);
    for (const std::string& text : options.ports) {
        const auto mapping = ParsePortMapping(text);
        run.ports[mapping->first] = mapping->second;
    }
    if (options.trace.empty())
        return true;
    // "-" means standard error and needs no path check; any other trace path must pass the
    // output-path check before the trace is opened.
    if (options.trace != "-") {
        error = OutputPathProblem(options.trace);
        if (!error.empty())
            return false;
    }
    return run.trace.Open(options.trace, error);
}

CLI::Option* AddKindOption(CLI::App& command, int& kind) {
    return command
        .add_option_function<std::string>(
            "--kind",
            [&kind](const std::string& name) {
                // Any name other than hour or day maps to monthly; the OneOf check keeps the
                // parser from passing anything but the three names.
                kind = name == "hour"  ? kReportHourly
                       : name == "day" ? kReportDaily
                                       : kReportMonthly;
            },
            "archive kind: hourly, daily or monthly")
        ->check(OneOf({"hour", "day", "month"}))
        ->type_name("hour|day|month");
}
