// Writing the demo report library from the demo module's task queue, link file and report files.
#include "demo/demo_library.h"

#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/atomic_copy.h"
#include "reports/library_index.h"
#include "reports/module_link.h"
#include "reports/report_keys.h"
#include "reports/report_numbers.h"

namespace {

// One library entry. Group and Place become folders under Moduls, QueueName is written into the
// copied task queue, and ReportName names both report copies.
struct DemoEntry {
    const char* Group;
    const char* Place;
    const char* QueueName;
    int Form;  // index into the demo's descriptors; the library number is Form + 1
    const char* ReportName;
};

constexpr DemoEntry kEntries[] = {
    {"Теплоснабжение", "Котельная", "Котельная №1", 0, "Котельная: часовой отчет"},
    {"Горячее водоснабжение", "ЦТП", "ЦТП-2", 1, "ЦТП: суточный отчет"},
};

// The target's folder is created before the atomic copy. Either failure reports "cannot write"
// with the target path, whatever message CreateDirectoryPath leaves.
bool Copy(const std::string& from, const std::string& to, std::string& error) {
    std::string message = to;
    if (CreateDirectoryPath(ExcludeTrailingPathDelimiter(ExtractFilePath(to)), message) &&
        CopyFileAtomic(from, to))
        return true;
    error = "cannot write " + to;
    return false;
}

// Sets the report name in the Report section of the ini file at path and saves it.
bool Rename(const std::string& path, const std::string& name, std::string& error) {
    IniFile ini(path);
    ini.WriteString(kSecReport, kKeyName, name);
    if (ini.Save())
        return true;
    error = "cannot write " + path;
    return false;
}

bool WriteEntry(const std::string& libraryDir, const DemoReportsWritten& reports,
                const DemoEntry& e, std::string& error) {
    // The trailing delimiter is stripped first so that ExtractFileName returns the module folder's
    // own name, not an empty string.
    const std::string module = ExtractFileName(ExcludeTrailingPathDelimiter(reports.ModuleDir));
    const std::string dir =
        JoinPath(JoinPath(JoinPath(JoinPath(libraryDir, "Moduls"), e.Group), e.Place), module);
    const std::string queue = JoinPath(dir, module + ".tsk");
    const std::string link = JoinPath(dir, module + ".ini");
    // at() throws when Form is past the written descriptors. The entries use 0 and 1, and the demo
    // writes two forms.
    const std::string form = reports.Descriptors.at(e.Form);
    const std::string report = ReportFileName(e.Form + 1);
    const std::string moduleReport = JoinPath(JoinPath(dir, "Reports"), report);
    const std::string descriptor = JoinPath(JoinPath(libraryDir, "Reports"), report);
    // All copies come first because the renumbering and renaming below edit the copies, never the
    // demo module's own files. The module report is found by the descriptor's file name.
    if (!Copy(reports.QueuePath, queue, error) || !Copy(reports.LinkPath, link, error) ||
        !Copy(JoinPath(JoinPath(reports.ModuleDir, "Reports"), ExtractFileName(form)), moduleReport,
              error) ||
        !Copy(form, descriptor, error))
        return false;
    if (!SetModuleNumbers(queue, 1, 1, e.QueueName)) {
        error = "cannot write " + queue;
        return false;
    }
    // Both the module's report copy and the library descriptor get the same display name.
    return Rename(moduleReport, e.ReportName, error) && Rename(descriptor, e.ReportName, error);
}

}  // namespace

bool WriteDemoLibrary(const std::string& libraryDir, const DemoReportsWritten& reports,
                      std::string& error) {
    for (const DemoEntry& e : kEntries)
        if (!WriteEntry(libraryDir, reports, e, error))
            return false;
    // The index is rebuilt once, after every entry is written. A failed entry returns before this,
    // so no index is written then.
    if (RebuildLibraryIndex(libraryDir))
        return true;
    error = "cannot write the index of " + libraryDir;
    return false;
}
