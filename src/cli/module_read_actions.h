// What "velorm-cli module read", "module test" and "module params" do once their options are
// read: the link window's "Установить связь с модулем", "Перечитать оч. задач  из модуля",
// "Тест связи" and the reading of the parameter file, without the window.
#pragma once

#include <string>

#include "cli/shared_options.h"

// Exit code of "module read" when the queue was saved with the template's tasks only, because
// the queue reported problems (the lines on standard error).
inline constexpr int kExitTemplateTasksOnly = 3;

struct ModuleLinkOptions {
    ProgramPathOptions paths;
    LinkOptions line;
    std::string udp, tcp, linkFile;  // HOST:PORT, HOST:PORT, a module link file
    std::string address;             // the network number, hexadecimal
    std::string name;
    std::string factory;  // when given, the controller found must have this factory number
    std::string module;   // an existing module: directory or name
    std::string library;  // "yes", "no" or "" (the library's question left unanswered: no)
    std::string password;
    std::string onRefused = "skip";  // module params: "skip", "retry" or "stop"
    bool yes = false;                // replace an existing task-queue file of a new module
};

// Mode 0 tests the link, 1 reads the queue. Returns the exit code.
int RunModuleRead(const ModuleLinkOptions& options, int mode);
// Reads the parameter set of --module into its .prm file. Returns the exit code.
int RunModuleParams(const ModuleLinkOptions& options);

struct FlashOptions {
    ProgramPathOptions paths;
    std::string dir;     // the directory of archive files
    std::string save;    // the factory number of the found module to save
    std::string name;    // its controller name
    std::string module;  // --rebuild: the existing module
    bool rebuild = false;
    bool yes = false;  // replace an existing task-queue file of the saved module
};

// Lists the modules found among the archive files of a directory (damaged files on standard
// error), saves one of them, or rebuilds a module's queue from its archive files. Returns the
// exit code.
int RunModuleFlash(const FlashOptions& options);
