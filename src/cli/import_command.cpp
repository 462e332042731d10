// velorm-cli import: turns report files of the older format (.rpt) into report forms and, for
// a module, that module's report files, as the import window does.
#include <cstdio>
#include <memory>

#include "batch/import/import_request.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/shared_options.h"

namespace {

// Some entries could not be imported.
constexpr int kExitImportFailed = 1;

// The parser fills this and RunImportCommand reads it; the callback shares it through a
// shared_ptr.
struct ImportOptions {
    std::string from, module;
    bool recursive = false;
    std::vector<std::string> files;
    ProgramPathOptions paths;
};

// An empty path becomes "-" in the tab-separated line. The pointer returned points into path and
// is valid only while path lives.
const char* OrDash(const std::string& path) {
    return path.empty() ? "-" : path.c_str();
}

int RunImportCommand(const ImportOptions& o) {
    ProgramPaths paths;
    std::string error;
    // If ResolveProgramPaths fails, its error is kept. If it succeeds, error is replaced by the
    // settings gap, which is empty when nothing needed is missing; with --module, the check also
    // covers that module.
    if (ResolveProgramPaths(o.paths, paths, error))
        error = o.module.empty() ? SettingsGap(paths, false, true)
                                 : SettingsGapForModule(paths, o.module, true);
    if (!error.empty()) {
        std::fprintf(stderr, "velorm-cli import: %s\n", error.c_str());
        return kExitBadInput;
    }
    // ModuleDirOf accepts a module directory or a name in the modules directory. An empty module
    // directory in the request means no module report files are written.
    const ImportRequest request{o.from, o.recursive, o.files, paths.reportsDir,
                                o.module.empty() ? "" : ModuleDirOf(o.module, paths)};
    std::vector<ImportEntry> entries;
    error = RunImportRequest(request, entries);
    // A request-level error stops the command with 65 before any line is printed.
    if (!error.empty()) {
        std::fprintf(stderr, "velorm-cli import: %s\n", error.c_str());
        return kExitBadInput;
    }
    // allDone stays true when no entry is checked, so an empty selection exits 0.
    bool allDone = true;
    for (const ImportEntry& e : entries) {
        // Unchecked entries are neither printed nor counted toward the exit code.
        if (!e.Checked)
            continue;
        allDone = allDone && e.Status == kImportDone;
        // Standard output gets exactly one five-column line per file. The error detail goes to
        // standard error, so the columns are never disturbed.
        std::printf("%s\t%s\t%s\t%s\t%s\n", RelativeEntryPath(o.from, e.Path).c_str(),
                    e.Title.c_str(), ImportStatusText(e.Status).c_str(), OrDash(e.Descriptor),
                    OrDash(e.ModuleReport));
        if (!e.Error.empty())
            std::fprintf(stderr, "velorm-cli import: %s: %s\n",
                         RelativeEntryPath(o.from, e.Path).c_str(), e.Error.c_str());
    }
    return allDone ? kExitSuccess : kExitImportFailed;
}

}  // namespace

void AddImportCommand(CLI::App& app) {
    auto o = std::make_shared<ImportOptions>();
    CLI::App& command = AddCommand(
        app, "import",
        {"Imports report files of the older format (.rpt) as report forms.",
         "Lists the .rpt files of DIR as the import window does (the files directly in DIR, any\n"
         "letter case of \".rpt\"; with --recursive every subdirectory, 99 levels deep at most,\n"
         "exactly \".rpt\") and imports all of them, or those named by --file, in the order of\n"
         "the listing: each becomes a new report form in the report-forms directory, numbered\n"
         "after the largest number there, and with --module also that module's report file.\n"
         "Prints one tab-separated line per file: the file, its report name, \"успешно\" or\n"
         "\"ошибка\", the report form written and the module report file written (\"-\" for\n"
         "none). Exit code 0 when every file was imported, 1 when some failed.",
         "velorm-cli import --from /tmp/demo/OldReports --recursive --module 07A1_1234 "
         "--settings /tmp/demo/Velorm.ini"},
        [o] { return RunImportCommand(*o); });
    command.add_option("--from", o->from, "directory holding the .rpt files")
        ->type_name("DIR")
        ->required();
    command.add_flag("--recursive", o->recursive, "search the subdirectories as well");
    command
        .add_option("--file", o->files,
                    "import only this file, given as the listing shows it: its path relative to "
                    "--from (repeatable)")
        ->type_name("NAME")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    command
        .add_option("--module", o->module,
                    "module to link the reports to: a module directory, or its name in the "
                    "modules directory")
        ->type_name("DIR");
    AddProgramPathOptions(command, o->paths);
}
