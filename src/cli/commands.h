// The commands of velorm-cli: each adds itself, with its options, to the program's parser.
#pragma once

#include <CLI/CLI.hpp>

// demo --out DIR [--settings FILE]: writes the demo world into DIR.
void AddDemoCommand(CLI::App& app);
// inspect alg|mod|tsk|archive FILE ...: shows what one controller file holds.
void AddInspectCommand(CLI::App& app);
// report ...: a module's report table from its flash-disk directory or its controller.
void AddReportCommand(CLI::App& app);
// import --from DIR ...: report files of the older format turned into report forms.
void AddImportCommand(CLI::App& app);
// quick-save ...: the reports of many modules saved as PDF files in one run.
void AddQuickSaveCommand(CLI::App& app);
// help [COMMAND]: the program's or one command's help.
void AddHelpCommand(CLI::App& app);
// module list|new: the link window's module list, and a module made from a task-queue file.
void AddModuleCommand(CLI::App& app);
// assign --module DIR --report NAME ...: a report form linked to a module, as the link window
// does.
void AddAssignCommand(CLI::App& app);
