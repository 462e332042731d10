// velorm-cli quick-save: saves the reports of many modules as PDF files in one run, as the
// quick-save window does, for cron: one line per report and an exit code a script can trust.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "batch/quick_save/unattended_save.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/output_path.h"
#include "cli/shared_options.h"
#include "cli/time_option.h"
#include "model/configdb/config_db.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "reports/report_records.h"

namespace {

// For tests only: "now" as a command-line time, in place of the computer's clock, for
// --period.
constexpr const char* kFixedNowVariable = "VELORM_CLI_NOW";

// The crontab line of the help, the README and the guides.
constexpr const char* kCronLine =
    "15 0 * * * velorm-cli quick-save --kind day --period previous-day --out /srv/reports "
    ">>$HOME/velorm-quick-save.log 2>&1";

// from and to stay 0 when not given; RunQuickSaveCommand reads a zero from as "no --from".
struct QuickSaveOptions {
    int kind = kReportHourly;
    TDateTime from = 0, to = 0;
    std::string period, out;
    bool chart = false;
    bool overwrite = false;
    LinkOptions line;  // --timeout, --repeats, --trace and --port
    ReportSelection selection;
    ProgramPathOptions paths;
};

// Returns the code so that callers can write "return Fail(...)". The Error callback passes 0 and
// ignores the result.
int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "velorm-cli quick-save: %s\n", message.c_str());
    return code;
}

// The time stamp that starts every line, so that a cron log can be read.
std::string Stamp() {
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", Now());
}

void PrintLine(const std::string& line) {
    std::printf("%s\t%s\n", Stamp().c_str(), line.c_str());
    // Flushed after each line, so that a cron log redirected to a file gets every report as it
    // finishes rather than when the buffer fills.
    std::fflush(stdout);
}

// Any outcome outside these cases falls back to 1.
int ExitCodeOf(UnattendedOutcome outcome) {
    switch (outcome) {
        case uoAllSaved:
            return kExitSuccess;
        case uoSomeFailed:
            return 1;
        case uoNothingRead:
            return kExitNothingRead;
        case uoUnknownName:
        case uoRefused:
            return kExitBadInput;
    }
    return 1;
}

// The computer's clock, or the fixed time of the test variable.
std::optional<TDateTime> CurrentTime() {
    const char* fixed = std::getenv(kFixedNowVariable);
    // A variable that does not parse gives nothing, and the caller turns that into a usage error.
    return fixed ? ParseCliTime(fixed) : std::optional<TDateTime>(Now());
}

int RunQuickSaveCommand(const QuickSaveOptions& o) {
    ProgramPaths paths;
    std::string error;
    if (!ResolveProgramPaths(o.paths, paths, error))
        return Fail(kExitBadInput, error);
    UnattendedSave save;
    save.ModulesDir = paths.modulesDir;
    save.ReportsDir = paths.reportsDir;
    save.Kind = o.kind;
    save.Selection = o.selection;
    save.Start = o.from;
    save.End = o.to;
    // The parser already ties --from and --to together and excludes --period. Giving none of them
    // is caught here.
    if (o.period.empty() && o.from == 0)
        return Fail(kExitUsage, "give the period: --from and --to, or --period (see --help)");
    if (!o.period.empty()) {
        const std::optional<TDateTime> now = CurrentTime();
        if (!now)
            return Fail(kExitUsage, std::string(kFixedNowVariable) + " is not a time");
        // The dereference relies on the parser's OneOf check, which admits only names that
        // PreviousPeriodByName is expected to know.
        const QuickPeriod period = PreviousPeriod(*PreviousPeriodByName(o.period), *now);
        save.Start = period.Start;
        save.End = period.End;
    }
    // Applies to both --from/--to and --period, so an empty or reversed period is exit 64.
    if (save.End <= save.Start)
        return Fail(kExitUsage, "--to must be after --from");
    error = SettingsGap(paths, true, true);
    if (!error.empty())
        return Fail(kExitBadInput, error);
    if (!DirectoryExists(save.ModulesDir))
        return Fail(kExitBadInput, "no modules directory " + save.ModulesDir);
    save.Folder = o.out;
    save.Chart = o.chart;
    save.Overwrite = o.overwrite;
    // The --out folder need not exist yet: its nearest existing ancestor must accept a new file.
    // This is checked before any link is opened.
    const std::string outProblem = OutputDirProblem(o.out);
    if (!outProblem.empty())
        return Fail(kExitCannotWrite, "--out: " + outProblem);
    // No database path is not an error; a path that cannot be opened is exit 65.
    if (!paths.dbPath.empty() && !ConfigDb().OpenPath(paths.dbPath))
        return Fail(kExitBadInput, "cannot open the configuration database " + paths.dbPath);

    LinkRun run;
    if (!StartLinkRun(paths, o.line, run, error))
        return Fail(kExitCannotWrite, error);
    save.Ports = run.ports;
    save.TimeoutText = o.line.timeout;
    save.RepeatsText = o.line.repeats;
    if (run.trace.IsOpen())
        save.Trace = [&run](const std::string& line) { run.trace.Write(line); };
    // Progress is drawn only on a terminal, redrawn in place with "\r" and the clear-line
    // sequence, so that cron logs never receive it.
    const bool terminal = isatty(STDERR_FILENO) != 0;
    if (terminal)
        save.Progress = [](int done, int count, const std::string& status) {
            std::fprintf(stderr, "\r\033[K[%d/%d] %s", done, count, status.c_str());
        };
    // On a terminal, the progress line is cleared first, so that a result line does not land after
    // a half-drawn status.
    save.Line = [terminal](const std::string& line) {
        if (terminal)
            std::fputs("\r\033[K", stderr);
        PrintLine(line);
    };
    save.Error = [](const std::string& message) { Fail(0, message); };
    const UnattendedResult result = RunUnattendedSave(save);
    // Ends the last progress line, so that the shell prompt starts on a new line.
    if (terminal)
        std::fputs("\n", stderr);
    // An unknown name or a refusal ends before any report is tried, so no totals line is printed.
    if (result.Outcome != uoUnknownName && result.Outcome != uoRefused)
        PrintLine("total\tsaved " + std::to_string(result.Saved) + ", kept " +
                  std::to_string(result.Kept) + ", skipped " + std::to_string(result.Skipped) +
                  ", failed " + std::to_string(result.Failed));
    return ExitCodeOf(result.Outcome);
}

}  // namespace

void AddQuickSaveCommand(CLI::App& app) {
    auto o = std::make_shared<QuickSaveOptions>();
    CLI::App& command = AddCommand(
        app, "quick-save",
        {"Saves the reports of many modules as PDF files in one run, as the quick-save window.",
         "Ticks every report of every module, or only those named: --module M ticks every report\n"
         "of module directory M, --report R report R (a module report file name or base name) in\n"
         "every module that has it, --report M/R report R of module M alone; both may be given\n"
         "several times. The reports are saved in the window's tree order, one connection per\n"
         "link and adapter, each controller's task-queue identifier checked. One line per\n"
         "report as it finishes, tab-separated: time stamp (YYYY-MM-DD HH:MM:SS), what became\n"
         "of it, module, report name, status code, status text, PDF path. A report is \"saved\"\n"
         "(16); \"kept\" when its PDF file is already there (14; --overwrite replaces it);\n"
         "\"skipped\" when its form does not keep the chosen kind of archive (15); \"failed\"\n"
         "otherwise (no link, no data, a write error). A last line \"total\" counts them.\n"
         "--period takes the last whole hour, day or month before now. Exit codes: 0 no report\n"
         "failed, 1 some failed, 69 some failed and none was saved or kept (nothing could be\n"
         "read), 64 usage (also a period whose end is not after its start), 65 an unknown\n"
         "module or report name or an unusable settings file, 74 an --out folder or trace file\n"
         "that cannot be written (checked before anything is read). The environment variable\n"
         "VELORM_CLI_NOW (\"YYYY-MM-DD HH:MM\") sets \"now\" for --period; it is meant for tests.\n"
         "A crontab line that saves yesterday's daily reports at 00:15 each night:\n"
         "  " +
             std::string(kCronLine),
         "velorm-cli quick-save --kind day --period previous-day --out /srv/reports"},
        [o] { return RunQuickSaveCommand(*o); });
    // Only --kind and --out are required; the period is checked in RunQuickSaveCommand because it
    // may come from --period instead.
    AddKindOption(command, o->kind)->required();
    CLI::Option* from = AddTimeOption(command, "--from", o->from, "start of the period");
    CLI::Option* to = AddTimeOption(command, "--to", o->to, "end of the period");
    CLI::Option* period =
        command
            .add_option("--period", o->period,
                        "the last whole hour, day or month before now, in place of --from and --to")
            ->check(OneOf({"previous-hour", "previous-day", "previous-month"}))
            ->type_name("previous-hour|previous-day|previous-month");
    from->needs(to)->excludes(period);
    to->needs(from)->excludes(period);
    command.add_option("--out", o->out, "folder for the PDF files (made when missing)")
        ->type_name("DIR")
        ->required();
    command.add_flag("--overwrite", o->overwrite,
                     "replace a PDF file that is already there (atomically) instead of keeping it");
    // TakeAll keeps every repeated --module (and --report below) instead of only the last one.
    command
        .add_option("--module", o->selection.Modules,
                    "save the reports of this module directory only (repeatable)")
        ->type_name("NAME")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    command
        .add_option("--report", o->selection.Reports,
                    "save this report (NAME or MODULE/NAME) only (repeatable)")
        ->type_name("NAME")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    command.add_flag("--chart", o->chart,
                     "write a PNG chart of every report column beside each PDF file (same name, "
                     ".png); an existing chart file counts as the PDF file being there");
    AddLinkOptions(command, o->line);
    AddProgramPathOptions(command, o->paths);
}
