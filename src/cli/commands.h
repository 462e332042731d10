// The commands of velorm-cli: each adds itself, with its options, to the program's parser.
#pragma once

#include <CLI/CLI.hpp>

// demo --out DIR [--settings FILE]: writes the demo world into DIR.
void AddDemoCommand(CLI::App& app);
// inspect alg|mod|tsk|archive FILE ...: shows what one controller file holds.
void AddInspectCommand(CLI::App& app);
// report ...: a module's report table from its flash-disk directory or its controller.
void AddReportCommand(CLI::App& app);
// help [COMMAND]: the program's or one command's help.
void AddHelpCommand(CLI::App& app);
// module list|new: the link window's module list, and a module made from a task-queue file.
void AddModuleCommand(CLI::App& app);
