// velorm-cli demo: writes the demo world into a directory, optionally with a settings file.
#include <cstdio>
#include <memory>

#include "cli/command.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/output_path.h"
#include "cli/time_option.h"
#include "demo/demo_world.h"
#include "platform/files.h"

namespace {

// The parser fills this and RunDemo reads it; the callback shares it through a shared_ptr.
struct DemoOptions {
    std::string outDir, settingsFile;
    bool force = false;
    TDateTime clock = 0;  // 0: now, with the simulated controller's clock running
};

// Every failure of this command is reported as a write failure (74) on one line of standard error.
int Fail(const std::string& message) {
    std::fprintf(stderr, "velorm-cli demo: %s\n", message.c_str());
    return kExitCannotWrite;
}

// Why the demo world cannot be written where the options say, found before anything is
// written: a folder that already holds files (without --force), a folder or settings file
// that cannot be made.
std::string OutputProblem(const DemoOptions& o) {
    // A missing or empty output directory passes. A directory holding anything passes only with
    // --force.
    if (DirectoryExists(o.outDir) && !ListDirectory(o.outDir).empty() && !o.force)
        return o.outDir + " is not empty; give --force to write the demo world over what is there";
    // The settings file is checked only if the output directory has no problem, so the first
    // problem found is the one reported.
    std::string problem = OutputDirProblem(o.outDir);
    if (problem.empty() && !o.settingsFile.empty()) {
        // A bare name such as "Velorm.ini" has no directory part, so the current directory "." is
        // checked in its place.
        problem = OutputDirProblem(
            ExtractFilePath(o.settingsFile).empty() ? "." : ExtractFilePath(o.settingsFile));
        // A settings path that already names a directory cannot be written as a file.
        if (problem.empty() && DirectoryExists(o.settingsFile))
            problem = o.settingsFile + " is a directory";
    }
    return problem;
}

int RunDemo(const DemoOptions& o) {
    // All checks run before anything is written, so a refused run leaves the disk untouched.
    const std::string problem = OutputProblem(o);
    if (!problem.empty())
        return Fail(problem);
    // Recorded before writing, so that a failure removes only a directory this run created. A
    // directory that already existed (with --force) is left as it is.
    const bool fresh = !DirectoryExists(o.outDir);
    DemoWorld world;
    std::string error;
    // A clock of 0 means --clock was not given: the demo is made for now, and the simulated clock
    // runs. Any other value fixes the moment and stops the clock.
    const DemoClock clock = o.clock == 0 ? DemoClock{Now(), true} : DemoClock{o.clock, false};
    if (!WriteDemoWorld(o.outDir, o.settingsFile, world, error, kDemoSimPort, clock)) {
        // A half-written world is of no use: the folder this run made goes again.
        if (fresh)
            RemoveDirectoryTree(o.outDir);
        return Fail(error);
    }
    // Each path printed was filled into world by WriteDemoWorld. The directory and the zip archive
    // are reported with the same file count.
    std::printf("configuration database, directory:   %s (%zu files)\n", world.dbDirectory.c_str(),
                world.dbFileCount);
    std::printf("configuration database, zip archive: %s (%zu files)\n", world.dbZip.c_str(),
                world.dbFileCount);
    std::printf("report forms:                        %s\n", world.reportsDir.c_str());
    std::printf("modules:                             %s\n", world.modulesDir.c_str());
    std::printf("report library:                      %s\n", world.libraryDir.c_str());
    std::printf("demo module:                         %s\n", world.reports.ModuleDir.c_str());
    std::printf("flash-disk archive files:            %s\n", world.flashDir.c_str());
    std::printf("controller module:                   %s\n",
                world.reports.Controller.ModuleDir.c_str());
    std::printf("controller simulator:                velorm-sim --config %s --udp %d\n",
                world.simConfig.c_str(), world.reports.Controller.Port);
    std::printf("old reports to import:               %s\n", world.oldReportsDir.c_str());
    // Records end at the start of the clock's hour, so a clock at 14:37 is printed with 14:00 of
    // that day.
    std::printf("archive records:                     up to %s\n",
                FormatDateTime("dd.mm.yyyy hh:nn", StartOfTheHour(clock.Time)).c_str());
    if (!o.settingsFile.empty())
        std::printf("settings file:                       %s\n", o.settingsFile.c_str());
    return kExitSuccess;
}

}  // namespace

void AddDemoCommand(CLI::App& app) {
    // Shared between the option bindings and the run callback, which reads it after parsing.
    auto o = std::make_shared<DemoOptions>();
    CLI::App& command = AddCommand(
        app, "demo",
        {"Writes a demo world to try the program on.",
         "The demo world: the configuration database as a directory and as a zip archive, the\n"
         "report-forms and modules directories (a module read from the demo flash disk and a\n"
         "module read from a controller on UDP 127.0.0.1:47011) and velorm-sim.json, the\n"
         "configuration that makes velorm-sim answer as that controller; beside them OldReports,\n"
         "report files of the older format to try velorm-cli import on. The archives run up to\n"
         "now and the simulated controller's clock runs from now; --clock fixes that moment\n"
         "instead, with the simulated clock standing still at it.",
         "velorm-cli demo --out /tmp/demo --settings /tmp/demo/Velorm.ini"},
        [o] { return RunDemo(*o); });
    command.add_option("--out", o->outDir, "directory to write the demo world into")
        ->type_name("DIR")
        ->required();
    command
        .add_option("--settings", o->settingsFile,
                    "also write a settings file pointing at the demo world")
        ->type_name("FILE");
    command.add_flag("--force", o->force,
                     "write the demo world into a folder that already holds files (a demo "
                     "world made before is written over)");
    // Without --clock, o->clock keeps its initial 0, which RunDemo reads as now.
    AddTimeOption(command, "--clock", o->clock,
                  "the moment the demo is made for instead of now (a fixed clock)");
}
