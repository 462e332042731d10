// velorm-cli report: builds a module's report table as the view window would (from its
// flash-disk directory or its controller) and prints it, or writes it as CSV and as the PDF
// blank.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli/command.h"
#include "cli/commands.h"
#include "cli/exchange_trace.h"
#include "cli/exit_codes.h"
#include "cli/link_target.h"
#include "cli/output_path.h"
#include "cli/report_chart.h"
#include "cli/report_output.h"
#include "cli/report_pdf.h"
#include "cli/shared_options.h"
#include "cli/time_option.h"
#include "model/configdb/config_db.h"
#include "output/chart/chart_render.h"
#include "output/chart/chart_title.h"
#include "output/chart/gap_summary.h"
#include "output/reading/module_files.h"
#include "output/reading/read_from_controller.h"
#include "output/reading/read_from_flash.h"
#include "output/table/build_table.h"
#include "output/table/result_codes.h"
#include "output/view/report_context.h"
#include "output/xlsx/report_xlsx.h"
#include "platform/files.h"
#include "platform/format_settings.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"

namespace {

// Holds everything the command line fills in. The separator starts as ";" and decimal stays empty
// unless --decimal is given.
struct ReportOptions {
    std::string module, report, csv, pdf, xlsx, frp;
    std::string separator = ";", decimal;
    int kind = kReportHourly;
    TDateTime from = 0, to = 0;
    bool acceptId = false;
    ProgramPathOptions paths;
    LinkOptions link;
    ChartRequest chart;
};

// The module report file named by --report: a file name, or a base name without ".ini".
std::string ModuleReportFile(const std::string& moduleDir, const std::string& report) {
    // Example: --report 00000001 with no file of exactly that name gives Reports/00000001.ini,
    // while --report 00000001.ini finds the file under the name given.
    const std::string reports = JoinPath(moduleDir, "Reports");
    const std::string named = JoinPath(reports, report);
    return FileExists(named) ? named : named + ".ini";
}

// What the reading gave: the result, and the exchange's own text when it has one.
struct Reading {
    ReadingResult result;
    std::string exchangeError;
};

// Reads from the controller as the view window does; with --accept-id a mismatch of the
// task-queue identifiers is answered "Продолжить" (the controller's identifier is stored and
// the reading repeated), without it both identifiers are told on standard error.
Reading ReadController(ReportTable& table, ReportRecords& records, const ReportOptions& a,
                       TDateTime from, TDateTime to, const TableProgress& progress, bool showStatus,
                       LinkRun& run) {
    ControllerReading reading;
    // The trace callback is set only when the run's trace file is open, so otherwise the reading
    // writes no exchange lines.
    if (run.trace.IsOpen())
        reading.Trace = [&run](const std::string& line) { run.trace.Write(line); };
    reading.Ports = run.ports;
    reading.TimeoutText = a.link.timeout;
    reading.RepeatsText = a.link.repeats;
    // Status lines are printed only when standard error is a terminal, the same condition that
    // governs the progress percentage.
    reading.Status = [showStatus](const std::string& status) {
        if (showStatus && !status.empty())
            std::fprintf(stderr, "%s\n", status.c_str());
    };
    ControllerOutcome outcome = ReadFromController(table, records, reading, from, to, progress);
    // With --accept-id, the controller's identifier is stored first and the whole reading is done
    // once more. If storing fails, the call ends with that message and the first reading's result.
    if (outcome.Mismatch && a.acceptId) {
        if (!AcceptDeviceId(records.RepI.ModuleDir, outcome.DeviceId))
            return {outcome.Result, "cannot store realId in the module link file"};
        outcome = ReadFromController(table, records, reading, from, to, progress);
    }
    // This also runs when the repeated reading still finds a mismatch, so both identifiers are
    // shown in that case too.
    if (outcome.Mismatch)
        std::fprintf(stderr, "ID (из прибора): %s\nID (сохраненный): %s\n%s\n",
                     outcome.DeviceId.c_str(), outcome.StoredId.c_str(), kQueueIdMismatchText);
    return {outcome.Result, outcome.ExchangeError};
}

// Reads the table from the source the module link file names (Common/VS).
Reading ReadTable(ReportTable& table, ReportRecords& records, const ReportOptions& a,
                  TDateTime from, TDateTime to, LinkRun& run) {
    // The link file is the first .ini file in the module directory. Without one, the result is
    // rrNoModule and nothing is read.
    const std::string linkFile = FirstModuleFile(records.RepI.ModuleDir, ".ini");
    if (linkFile.empty())
        return {MakeReadingResult(rrNoModule), ""};
    const bool showProgress = isatty(STDERR_FILENO) != 0;
    // On a terminal the percentage overwrites itself through "\r", as in "  7%" and then " 42%",
    // and a newline follows 100 so later messages start on a fresh line. When standard error is
    // piped, nothing is printed.
    const TableProgress progress = [showProgress](int percent) {
        if (showProgress)
            std::fprintf(stderr, "\r%3d%%%s", percent, percent == 100 ? "\n" : "");
    };
    // Common/VS picks the source. A missing key reads as -1, which matches neither source, so a
    // missing or unknown value ends as rrNoLinkSettings.
    const long long source = IniFile(linkFile).ReadInteger(kSecCommon, kKeyVS, -1);
    if (source == kSourceFlash)
        return {ReadFromFlash(table, records, from, to, progress), ""};
    if (source == kSourceLink)
        return ReadController(table, records, a, from, to, progress, showProgress, run);
    return {MakeReadingResult(rrNoLinkSettings), ""};
}

// Every message goes to standard error with the command's prefix. The code is returned so a caller
// can write "return Fail(...)".
int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "velorm-cli report: %s\n", message.c_str());
    return code;
}

// Indexed by the report kind, in the same order as kKindKeys in KindSetUp.
const char* const kPeriodNames[] = {"hour", "day", "month"};

// The kind's key in the module report file: a kind the report has no archive set up for
// cannot be read.
bool KindSetUp(const std::string& moduleReport, int kind) {
    static const char* const kKindKeys[] = {kKeyTypeH, kKeyTypeD, kKeyTypeM};
    // A missing key reads as 0, so a kind counts as set up only when its key is present and
    // non-zero.
    return IniFile(moduleReport).ReadInteger(kSecReport, kKindKeys[kind], 0) != 0;
}

// The module and report the XLSX sheet names, as the view window's connection page shows them.
XlsxIdentity XlsxIdentityOf(const ReportRecords& records, const ReportOptions& o) {
    // LoadReportContext takes the records by non-const reference, so it is given a copy and the
    // caller's records stay as they were.
    ReportRecords copy = records;
    const ReportContext context = LoadReportContext(copy, records.RepI.ArchiveKind);
    return {context.ControllerName, context.SerialText, context.ReportName, o.from, o.to};
}

// Writes the chart file of --chart; 0 or the exit code of a failure (told on standard error).
int WriteChart(const ReportTable& table, const ReportRecords& records, const ReportOptions& o,
               const std::vector<int>& columns) {
    const XlsxIdentity identity = XlsxIdentityOf(records, o);
    ChartLook look;
    look.Width = o.chart.width;
    look.Height = o.chart.height;
    // The title is built from the same module and report names the XLSX sheet shows, so the chart
    // and the sheet name the data alike.
    look.Title = ChartTitle(identity.ModuleName, identity.ReportName, table);
    std::string error;
    if (!WriteTableChart(o.chart.file, table, columns, look, error))
        return Fail(kExitCannotWrite, error);
    return kExitSuccess;
}

// The table (or with --gaps its completeness) on standard output when no file is asked for;
// on a terminal the completeness line follows the table.
void PrintTable(const ReportTable& table, const ReportOptions& o) {
    if (o.chart.gaps) {
        std::fputs(GapsText(table).c_str(), stdout);
        return;
    }
    const bool terminal = isatty(STDOUT_FILENO) != 0;
    // A terminal gets the aligned table with the completeness line under it. Piped output gets
    // only the tab-separated rows, so a script reads nothing but data.
    std::fputs((terminal ? AlignedText(table) : TabSeparatedText(table)).c_str(), stdout);
    if (terminal)
        std::printf("%s\n", CompletenessText(SummariseGaps(table)).c_str());
}

int WriteFiles(const ReportTable& table, const ReportRecords& records, const ReportOptions& o,
               const std::vector<int>& chartColumns) {
    // Files are written in this order: CSV, XLSX, the chart, then the PDF and FRP blanks together.
    // The first failure returns its exit code at once and the later files are not written. Without
    // --decimal, the CSV uses the current format settings' decimal mark.
    if (!o.csv.empty() &&
        !WriteFileAtomic(o.csv, CsvText(table, o.separator[0],
                                        o.decimal.empty() ? CurrentFormatSettings().DecimalSeparator
                                                          : o.decimal[0])))
        return Fail(kExitCannotWrite, "cannot write " + o.csv);
    std::string error;
    if (!o.xlsx.empty() && !ExportXlsx(table, XlsxIdentityOf(records, o), o.from, o.xlsx, error))
        return Fail(kExitCannotWrite, error);
    if (!o.chart.file.empty()) {
        if (const int code = WriteChart(table, records, o, chartColumns))
            return code;
    }
    return o.pdf.empty() && o.frp.empty() ? kExitSuccess
                                          : WriteReportBlankFiles(table, records, o.pdf, o.frp);
}

// WriteFiles, and when one of the files fails, the files this run made removed again, so a
// failed run leaves no part of its output behind.
int WriteFilesOrNone(const ReportTable& table, const ReportRecords& records, const ReportOptions& o,
                     const std::vector<int>& chartColumns) {
    std::vector<std::string> made;
    // Only paths that do not exist before writing are noted, so a file that was already there and
    // gets overwritten is never deleted on failure.
    for (const std::string& path : {o.csv, o.xlsx, o.chart.file, o.pdf, o.frp})
        if (!path.empty() && !FileExists(path))
            made.push_back(path);
    const int code = WriteFiles(table, records, o, chartColumns);
    if (code != kExitSuccess)
        for (const std::string& path : made)
            DeleteFileAt(path);
    return code;
}

int Output(const ReportTable& table, const ReportRecords& records, const ReportOptions& o) {
    std::vector<int> chartColumns;
    // The chart's columns and rows are checked before anything is printed or written, so a bad
    // --columns or an empty period fails with no output at all.
    if (!o.chart.file.empty()) {
        std::string error;
        if (!ChosenChartColumns(table, o.chart.columns, chartColumns, error))
            return Fail(kExitUsage, error);
        // Example: --kind day from 10:00 to 20:00 of one date holds no whole day, so when Periods
        // is 0 the run ends with kExitNoRows.
        if (table.Periods == 0)
            return Fail(kExitNoRows, "the period holds no whole " +
                                         std::string(kPeriodNames[table.Kind]) +
                                         ": no data rows, no chart written");
    }
    const bool files = !o.csv.empty() || !o.pdf.empty() || !o.xlsx.empty() || !o.frp.empty() ||
                       !o.chart.file.empty();
    // --gaps prints the completeness even when files are also written. Otherwise the table goes to
    // standard output only when no file is asked for.
    if (!files || o.chart.gaps)
        PrintTable(table, o);
    if (files) {
        if (const int code = WriteFilesOrNone(table, records, o, chartColumns))
            return code;
    }
    // Completeness is checked after all output is written, so --require-complete still leaves the
    // requested table and files in place and changes only the exit code.
    if (o.chart.requireComplete && SummariseGaps(table).HasMissingRows())
        return Fail(kExitIncomplete,
                    "rows with missing values: " + CompletenessText(SummariseGaps(table)));
    return kExitSuccess;
}

int RunReport(const ReportOptions& o) {
    ProgramPaths paths;
    std::string error;
    // The checks run in order: program paths, the module's settings, then every output path. All
    // of them come before the link run starts, so a bad path fails without opening a link.
    if (!ResolveProgramPaths(o.paths, paths, error))
        return Fail(kExitBadInput, error);
    error = SettingsGapForModule(paths, o.module, true);
    if (!error.empty())
        return Fail(kExitBadInput, error);
    for (const std::string& output : {o.csv, o.pdf, o.xlsx, o.frp, o.chart.file}) {
        const std::string problem = output.empty() ? "" : OutputPathProblem(output);
        if (!problem.empty())
            return Fail(kExitCannotWrite, problem);
    }
    LinkRun run;
    if (!StartLinkRun(paths, o.link, run, error))
        return Fail(kExitCannotWrite, error);
    // The configuration database is opened only when the resolved paths name one.
    if (!paths.dbPath.empty() && !ConfigDb().OpenPath(paths.dbPath))
        return Fail(kExitBadInput, "cannot open the configuration database " + paths.dbPath);
    ReportRecords records;
    records.RepI.ModuleDir = ModuleDirOf(o.module, paths);
    records.RepI.ModuleReportPath = ModuleReportFile(records.RepI.ModuleDir, o.report);
    // The descriptor is looked up by the report file's name in the program's reports directory.
    records.RepI.DescriptorPath =
        JoinPath(paths.reportsDir, ExtractFileName(records.RepI.ModuleReportPath));
    records.RepI.ArchiveKind = o.kind;
    // The report file is required only when the module directory exists. Otherwise the run goes on
    // to the reading, which reports its own result.
    if (DirectoryExists(records.RepI.ModuleDir) && !FileExists(records.RepI.ModuleReportPath))
        return Fail(kExitBadInput, "the module has no report file " + o.report + " (looked for " +
                                       records.RepI.ModuleReportPath + ")");

    ReportTable table;
    Reading reading;
    // A non-empty column-limit text from the descriptor takes precedence and no reading starts.
    // Next, a kind the module report has not set up is refused, again without reading.
    const std::string columnLimit = FormColumnLimitText(records.RepI.DescriptorPath);
    if (!columnLimit.empty())
        reading.result = MakeReadingResult(rrNoColumns, columnLimit);
    else if (DirectoryExists(records.RepI.ModuleDir) &&
             !KindSetUp(records.RepI.ModuleReportPath, o.kind))
        reading.result = MakeReadingResult(rrKindNotSet);
    else
        reading = ReadTable(table, records, o, o.from, o.to, run);
    if (reading.result.Code == 0)
        return Output(table, records, o);
    // Reading result codes can be negative, so the exit code is their absolute value: -13 and 13
    // both exit 13.
    const int code = std::abs(reading.result.Code);
    Fail(code, reading.result.Message);
    const std::string exchangeError = Trim(reading.exchangeError);
    // The exchange's own text is shown only when it says more than "OK".
    if (!exchangeError.empty() && exchangeError != "OK")
        Fail(code, exchangeError);
    // A further line is shown when NoAnswerLine has something to say for this code, the link file
    // and the ports used.
    const std::string noAnswer =
        NoAnswerLine(code, FirstModuleFile(records.RepI.ModuleDir, ".ini"), run.ports);
    if (!noAnswer.empty())
        Fail(code, noAnswer);
    return code;
}

}  // namespace

void AddReportCommand(CLI::App& app) {
    // The options live in a shared pointer captured by the run callback, because that callback
    // runs after AddReportCommand has returned.
    auto o = std::make_shared<ReportOptions>();
    CLI::App& command = AddCommand(
        app, "report",
        {"Builds a module's report table from its flash-disk archive or its controller.",
         "The table is built as the view window builds it, from the module's flash-disk\n"
         "directory or its controller as the module link file's Common/VS says. Without --csv,\n"
         "--xlsx, --pdf, --frp and --chart it goes to standard output: aligned on a terminal\n"
         "with the completeness line below it, tab-separated when piped; --gaps prints the\n"
         "completeness instead. TIME is \"YYYY-MM-DD HH:MM\" (a date alone means 00:00).\n"
         "The exit code is the reading's result code (7 when --to is not after --from, as the\n"
         "reading itself says, where quick-save answers 64; 13 for a task-queue identifier\n"
         "mismatch, without --accept-id both identifiers are shown); its message and the\n"
         "exchange's own error go to standard error. 20: --require-complete and rows miss values; "
         "21: a chart\n"
         "of a period without data rows (nothing written).",
         "velorm-cli report --settings /tmp/demo/Velorm.ini --module 07A1_1234 --report 00000001 "
         "--kind hour --from \"2024-03-10 00:00\" --to \"2024-03-10 06:00\" --csv t.csv"},
        [o] { return RunReport(*o); });
    command
        .add_option("--module", o->module,
                    "module directory, or a directory name in the modules directory")
        ->type_name("DIR")
        ->required();
    command
        .add_option("--report", o->report,
                    "the module's report file (in its Reports directory), with or without .ini")
        ->type_name("NAME")
        ->required();
    AddKindOption(command, o->kind)->default_str("hour");
    AddTimeOption(command, "--from", o->from, "start of the period")->required();
    AddTimeOption(command, "--to", o->to, "end of the period")->required();
    CLI::Option* csv =
        command
            .add_option("--csv", o->csv,
                        "write the table as CSV (\";\", UTF-8 with a byte-order mark)")
            ->type_name("FILE");
    // --separator and --decimal both need --csv, and each must be exactly one character.
    command.add_option("--separator", o->separator, "separator of the CSV cells (one character)")
        ->type_name("CHAR")
        ->capture_default_str()
        ->check(OneCharacter())
        ->needs(csv);
    // The help shows the current decimal mark as the default, but o->decimal stays empty when the
    // option is not given. WriteFiles then reads the current mark when it writes the file.
    command.add_option("--decimal", o->decimal, "decimal mark of the CSV numbers (one character)")
        ->type_name("CHAR")
        ->default_str(std::string(1, CurrentFormatSettings().DecimalSeparator))
        ->check(OneCharacter())
        ->needs(csv);
    command.add_option("--pdf", o->pdf, "write the PDF blank the view window saves")
        ->type_name("FILE");
    command
        .add_option("--frp", o->frp,
                    "write the same blank as a prepared-report file, which the preview opens")
        ->type_name("FILE.frp");
    command
        .add_option("--xlsx", o->xlsx,
                    "write the table as an XLSX sheet: module, factory number, report and "
                    "period above it, values as numbers, dates as date-times")
        ->type_name("FILE");
    AddProgramPathOptions(command, o->paths);
    AddLinkOptions(command, o->link);
    AddChartOptions(command, o->chart);
    command.add_flag("--accept-id", o->acceptId,
                     "answer a task-queue identifier mismatch with \"Продолжить\": store the "
                     "controller's identifier as Common/realId and read again");
}
