// Running an import asked for without the window.
#include "batch/import/import_request.h"

#include <algorithm>

#include "batch/import/import_run.h"
#include "output/reading/module_files.h"
#include "platform/files.h"

std::string RunImportRequest(const ImportRequest& request, std::vector<ImportEntry>& entries) {
    // Cleared first, so every refusal below leaves entries empty.
    entries.clear();
    if (!DirectoryExists(request.FromDir))
        return "\"" + request.FromDir + "\" is not a directory";
    if (!DirectoryExists(request.ReportsDir))
        return "the report-forms directory \"" + request.ReportsDir + "\" does not exist";
    // Only Directory is used by the run, so the caption and number stay empty.
    ImportModule module{ExcludeTrailingPathDelimiter(request.ModuleDir), "", 0};
    // The module directory is checked only when one was named; an empty ModuleDir means
    // descriptors only.
    if (!request.ModuleDir.empty() &&
        (!DirectoryExists(module.Directory) || FirstModuleFile(module.Directory, ".tsk").empty()))
        return "\"" + request.ModuleDir + "\" is not a module directory (no task-queue file)";

    std::vector<ImportEntry> listed = ListOldReports(request.FromDir, request.Recursive);
    for (ImportEntry& e : listed) {
        // Files names entries by this relative form, so "sub/old.rpt" matches only the file found
        // in subdirectory sub.
        const std::string relative = RelativeEntryPath(request.FromDir, e.Path);
        e.Checked = request.Files.empty() || std::find(request.Files.begin(), request.Files.end(),
                                                       relative) != request.Files.end();
    }
    // Every named file must be in the listing; the check runs before anything is written, so one
    // wrong name refuses the whole request.
    for (const std::string& name : request.Files)
        if (std::none_of(listed.begin(), listed.end(), [&](const ImportEntry& e) {
                return RelativeEntryPath(request.FromDir, e.Path) == name;
            }))
            return "\"" + name + "\" is not among the .rpt files listed in \"" + request.FromDir +
                   "\"";
    // This refuses an empty listing, for example a directory with no .rpt files.
    if (std::none_of(listed.begin(), listed.end(), [](const ImportEntry& e) { return e.Checked; }))
        return "no .rpt file in \"" + request.FromDir + "\"";

    // A null module makes the run write descriptors only.
    RunImport(listed, request.ReportsDir, request.ModuleDir.empty() ? nullptr : &module);
    // Entries are filled only once the run has set each outcome.
    entries = std::move(listed);
    return "";
}
