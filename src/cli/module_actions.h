// What "velorm-cli module list" and "module new" do once their options are read.
#pragma once

#include <string>

#include "cli/shared_options.h"

// Points the shell at the directories and database of the options (paths gets them) and opens
// the database. The exit code: success, or kExitBadInput with the reason on standard error.
int OpenModules(const ProgramPathOptions& options, const char* command, ProgramPaths& paths);

// Prints the module list as the link window shows it. Returns the exit code.
int PrintModuleList(const ProgramPathOptions& paths);

struct NewModuleOptions {
    ProgramPathOptions paths;
    std::string fromTsk;
    std::string factory;
    std::string name;
    bool yes = false;    // answers the question about an existing task-queue file
    bool force = false;  // saves the module from a queue file that could not be read whole
};

// Makes a module from a task-queue file as "Загрузить очередь задач с диска" → "Сохранить"
// does and prints its directory. Returns the exit code: 0 made; 1 refused (the reason, or the
// unanswered question about an existing task-queue file, on standard error).
int MakeModuleFromQueueFile(const NewModuleOptions& options);
