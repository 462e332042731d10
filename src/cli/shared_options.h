// Options several velorm-cli commands share, declared once: where the program's directories
// and database come from, and how a controller is talked to.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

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
// False with a message when --settings names a file that does not exist, or when the settings
// file exists but cannot be read (the message names it and says why).
bool ResolveProgramPaths(const ProgramPathOptions& options, ProgramPaths& paths,
                         std::string& error);

// --timeout S, --repeats N: the link's time-out and repeats replaced for one run. Kept as the
// texts the reading takes (empty when not given); the parser has checked them.
struct LinkOptions {
    std::string timeout, repeats;
};
void AddLinkOptions(CLI::App& command, LinkOptions& options);
