// velorm-cli: the report engine without windows (demo world, inspectors, reports).
#include "cli/command.h"
#include "cli/commands.h"
#include "platform/command_line.h"
#include "platform/format_settings.h"
#include "platform/program_info.h"

namespace {

// The codes here are plain text, so changing the exit-code constants does not update this help
// footer.
constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0       done\n"
    "  1-16    the reading's result code, its message on standard error (e.g. 2 \"Модуль не\n"
    "          найден\", 7 a period whose end is not after its start, 13 a task-queue\n"
    "          identifier mismatch, 15 \"Данный тип архивов не настроен\")\n"
    "  64      a usage error: an unknown, missing, repeated or wrong option\n"
    "  65      an input file that cannot be used (a settings, report, database or inspected\n"
    "          file that does not exist or cannot be read)\n"
    "  74      an output file that cannot be written\n"
    "\n"
    "velorm-cli COMMAND --help shows a command's options.";

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(
        "velorm-cli: builds report tables of metering controllers from flash-disk "
        "archives or over a link, without windows.",
        "velorm-cli");
    app.set_version_flag("--version", ProgramVersion(), "show the program's version");
    // Running velorm-cli without a command is a usage error.
    app.require_subcommand(1);
    app.footer(kExitCodes);

    // Commands are registered in this order, which is the order the help lists them in.
    AddDemoCommand(app);
    AddInspectCommand(app);
    AddReportCommand(app);
    AddImportCommand(app);
    AddQuickSaveCommand(app);
    AddModuleCommand(app);
    AddAssignCommand(app);
    AddHelpCommand(app);

    // Numbers and dates are written as the desktop program writes them on this system.
    CurrentFormatSettings() = SystemFormatSettings();
    PrepareStandardStreams();
    // Arguments are converted to UTF-8 first, and RunCommandLine gets the converted list in place
    // of argc and argv.
    Utf8Arguments arguments(argc, argv);
    // The format settings are set above before any command runs, since commands such as inspect
    // archive read numbers with their decimal separator.
    return RunCommandLine(app, arguments.Count(), arguments.Argv());
}
