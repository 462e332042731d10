// Options several velorm-cli commands share, declared once: where the program's directories
// and database come from, and how a controller is talked to.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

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
    std::string reportsDir, modulesDir, dbPath;
};
// False with a message when --settings names a file that does not exist.
bool ResolveProgramPaths(const ProgramPathOptions& options, ProgramPaths& paths,
                         std::string& error);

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

// Makes the links of this run find their serial ports as the program does: COMn from the
// section "Ports" of the settings file in use, and from --port before it.
void UseSerialPorts(const ProgramPaths& paths, const LinkOptions& options);

class ExchangeTrace;
// Opens the trace --trace asks for (none when it was not given). False with the reason when
// its file cannot be written.
bool OpenTrace(const LinkOptions& options, ExchangeTrace& trace, std::string& error);
