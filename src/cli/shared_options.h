// Options several velorm-cli commands share, declared once: where the program's directories
// and database come from, and how a controller is talked to.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/exchange_trace.h"
#include "comm/serial/port_list.h"

// --settings FILE, --reports-dir DIR, --modules-dir DIR, --db PATH.
struct ProgramPathOptions {
    std::string settings;  // "" : the program's own settings file
    std::string reportsDir, modulesDir, db;
};
void AddProgramPathOptions(CLI::App& command, ProgramPathOptions& options);

// The directories and database a command works with: the settings file's entries, each
// replaced by its option when given.
struct ProgramPaths {
    std::string settingsFile;
    bool settingsExist = false;
    std::string reportsDir, modulesDir, dbPath;
};
// False with a message when --settings names a file that does not exist, or when the settings
// file exists but cannot be read (the message names it and says why).
bool ResolveProgramPaths(const ProgramPathOptions& options, ProgramPaths& paths,
                         std::string& error);

// A --module value: a directory, or the name of a module directory in the modules directory.
std::string ModuleDirOf(const std::string& module, const ProgramPaths& paths);

// "" when the directories a command needs are known; else one line naming the settings file
// that was looked for, what is wrong with it (missing, or no such directory set) and the next
// step. A --module naming an existing directory needs no modules directory.
std::string SettingsGap(const ProgramPaths& paths, bool needsModulesDir, bool needsReportsDir);
std::string SettingsGapForModule(const ProgramPaths& paths, const std::string& module,
                                 bool needsReportsDir);

// --timeout S, --repeats N: the link's time-out and repeats replaced for one run, kept as the
// texts the reading takes (empty when not given; the parser has checked them). --trace FILE|-:
// the exchange trace with time stamps, appended to FILE or written to standard error.
// --port COMn=DEVICE (repeatable): the device of a COM number for this run.
struct LinkOptions {
    std::string timeout, repeats;
    std::string trace;
    std::vector<std::string> ports;
};
void AddLinkOptions(CLI::App& command, LinkOptions& options);
// Only --trace and --port, for a command that keeps every link's own time-out and repeats.
void AddLineOptions(CLI::App& command, LinkOptions& options);

// --kind hour|day|month: the archive kind of a report (kReportHourly, …) into kind.
CLI::Option* AddKindOption(CLI::App& command, int& kind);

// What every link a command opens in this run is given: the device of each COMn (the section
// "Ports" of the settings file in use, --port ahead of it) and the exchange trace (--trace).
struct LinkRun {
    ComPortMap ports;
    ExchangeTrace trace;
};
// Sets up run from the options. False with the reason when the trace cannot be written.
bool StartLinkRun(const ProgramPaths& paths, const LinkOptions& options, LinkRun& run,
                  std::string& error);
