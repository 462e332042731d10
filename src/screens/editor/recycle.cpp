// Moving a deleted form with its module report files into the recycle area and back.
#include "screens/editor/recycle.h"

#include <vector>

#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/atomic_copy.h"
#include "reports/path_names.h"
#include "reports/report_keys.h"
#include "reports/report_numbers.h"
#include "reports/report_search.h"
#include "screens/editor/module_reports.h"

namespace {

// Appended to the stem to name a special table header, both in a module's THead directory and in
// the bin; restoring recognises headers by it.
constexpr const char* kHeadSuffix = "TabHead";

// Copies whole, then deletes the source; the source stays when the copy failed.
bool MoveFileSafely(const std::string& from, const std::string& to) {
    std::string message;
    // The target's directory is created first, so a move into a new bin subdirectory works; if
    // creating it fails, nothing is copied.
    if (!CreateDirectoryPath(ExcludeTrailingPathDelimiter(ExtractFilePath(to)), message))
        return false;
    // A failed delete also gives false and leaves the file in both places.
    return CopyFileAtomic(from, to) && DeleteFileAt(from);
}

std::string HeadFileOf(const std::string& moduleReportFile, const std::string& stem) {
    // For Mod/Reports/12.ini with stem 12 this gives Mod/Reports/THead/12TabHead.ini.
    return JoinPath(JoinPath(ExtractFilePath(moduleReportFile), "THead"),
                    stem + kHeadSuffix + ".ini");
}

}  // namespace

bool RecycleReportForm(const RecycleDirs& dirs, const std::string& path, const std::string& name) {
    const std::string fileName = ExtractFileName(path);
    const std::string stem = ExtractBaseName(path);
    // The descriptor moves first; when LastDir is empty or that move fails, no module file is
    // touched.
    if (dirs.LastDir.empty() || !MoveFileSafely(path, JoinPath(dirs.LastDir, fileName)))
        return false;
    const std::optional<int> number = ReportNumberOf(stem);
    // A form without a number, or numbered at most the limit, takes only the module files whose
    // stored name equals name.
    const bool all = number && *number > kRecycleAllAbove;
    const std::string bin = JoinPath(dirs.LastDir, stem);
    for (const ModuleReportFile& f : FindModuleReportFiles(dirs.ModulesDir, fileName)) {
        if (!all && IniFile(f.Path).ReadString(kSecReport, kKeyName, "") != name)
            continue;
        const std::string head = HeadFileOf(f.Path, stem);
        // Move results are not checked, so a module file that could not move stays where it is and
        // the result is still true; stem 12 and module "Mod A" give "12 Mod A.ini" and "12TabHead
        // Mod A.ini".
        MoveFileSafely(f.Path, JoinPath(bin, stem + " " + f.ModuleDir + ".ini"));
        if (FileExists(head))
            MoveFileSafely(head, JoinPath(bin, stem + kHeadSuffix + " " + f.ModuleDir + ".ini"));
    }
    return true;
}

std::vector<RestoreEntry> ListRecycledForms(const std::string& lastDir) {
    std::vector<std::string> files;
    if (!lastDir.empty())
        for (const DirEntry& e : ListDirectory(lastDir))
            if (!e.isDirectory)
                files.push_back(JoinPath(lastDir, e.name));
    // Only the files this call leaves in files become entries.
    IsReportDescriptorFile(files, false);
    std::vector<RestoreEntry> entries;
    for (const std::string& file : files) {
        std::string caption = Trim(IniFile(file).ReadString(kSecReport, kKeyName, ""));
        if (caption.empty())
            caption = "Отчет №" + ExtractBaseName(file);
        entries.push_back({ExtractFileName(file), caption});
    }
    return entries;
}

bool RestoreReportForm(const RecycleDirs& dirs, const std::string& fileName) {
    const std::string recycled = JoinPath(dirs.LastDir, fileName);
    if (!FileExists(recycled) || !MoveFileSafely(recycled, JoinPath(dirs.ReportsDir, fileName)))
        return false;
    const std::string bin = JoinPath(dirs.LastDir, ExtractBaseName(fileName));
    for (const DirEntry& e : ListDirectory(bin)) {
        if (e.isDirectory || !SameText(ExtractFileExt(e.name), ".ini"))
            continue;
        // "<stem> <module dir>": the stem holds no blank, the module directory may.
        const std::string base = ExtractBaseName(e.name);
        const size_t blank = base.find(' ');
        if (blank == std::string::npos)
            continue;
        // "12TabHead Mod A.ini" splits into the word "12TabHead" and the module "Mod A" and goes
        // to Mod A/Reports/THead/12TabHead.ini; "12 Mod A.ini" goes to Mod A/Reports/12.ini.
        const std::string word = base.substr(0, blank);
        const std::string moduleName = base.substr(blank + 1);
        std::string message;
        const std::string moduleDir = JoinPath(dirs.ModulesDir, moduleName);
        // Files whose module name fails CheckPathName, or whose module directory is gone, stay in
        // the bin.
        if (!CheckPathName(moduleName, message) || dirs.ModulesDir.empty() ||
            !DirectoryExists(moduleDir))
            continue;
        const std::string reports = JoinPath(moduleDir, "Reports");
        const std::string target = word.find(kHeadSuffix) != std::string::npos
                                       ? JoinPath(JoinPath(reports, "THead"), word + ".ini")
                                       : JoinPath(reports, word + ".ini");
        // Move results are not checked; once the descriptor is back, the result is true.
        MoveFileSafely(JoinPath(bin, e.name), target);
    }
    return true;
}
