// Copying library descriptors, entries and module report files with library renumbering.
#include "reports/library_copy.h"

#include <optional>
#include <vector>

#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "reports/atomic_copy.h"
#include "reports/hex_values.h"
#include "reports/module_link.h"
#include "reports/path_names.h"
#include "reports/report_numbers.h"
#include "reports/report_search.h"

namespace {

// Directory names are compared as exact strings, so the case must match.
constexpr const char* kReportsDirName = "Reports";
constexpr const char* kHeadDirName = "THead";
constexpr const char* kHeadSuffix = "TabHead";

// The trailing delimiter is stripped before and after, so "a/b/c/" and "a/b/c" both give "a/b".
std::string ParentDir(const std::string& path) {
    return ExcludeTrailingPathDelimiter(ExtractFilePath(ExcludeTrailingPathDelimiter(path)));
}

std::string DirName(const std::string& dir) {
    return ExtractFileName(ExcludeTrailingPathDelimiter(dir));
}

// Where a module report file of a library entry goes, relative to the module directory:
// Reports/<100000000 - N><ext> for Reports/<N><ext>, and the special table header
// Reports/THead/<N>TabHead<ext> along with it. nullopt for any other file.
std::optional<std::string> RenumberedReport(const std::string& file) {
    // Only two places qualify: a file directly in a directory named Reports, or one in
    // Reports/THead.
    const std::string dir = ParentDir(file);
    const std::string base = ExtractBaseName(file);
    const std::string ext = ExtractFileExt(file);
    // A file directly in Reports whose base name is not a report number gives nullopt.
    if (DirName(dir) == kReportsDirName) {
        const std::optional<int> n = ReportNumberOf(base);
        if (n)
            return JoinPath(kReportsDirName, ReportBaseName(LibraryReportNumber(*n)) + ext);
        return std::nullopt;
    }
    const std::string suffix = kHeadSuffix;
    // The base must be longer than the suffix, so a file named just TabHead is not taken. For
    // example, Reports/THead/12TabHead.ini yields number 12 from "12".
    if (DirName(dir) == kHeadDirName && DirName(ParentDir(dir)) == kReportsDirName &&
        base.size() > suffix.size() && base.ends_with(suffix)) {
        const std::optional<int> n = ReportNumberOf(base.substr(0, base.size() - suffix.size()));
        if (n)
            return JoinPath(JoinPath(kReportsDirName, kHeadDirName),
                            ReportBaseName(LibraryReportNumber(*n)) + suffix + ext);
    }
    return std::nullopt;
}

// Matches the same two places as RenumberedReport, but whatever the file name. This lets
// CopyLibraryEntry drop report-tree files that do not renumber, instead of copying them as
// ordinary entry files.
bool InReportsTree(const std::string& file) {
    const std::string dir = ParentDir(file);
    return DirName(dir) == kReportsDirName ||
           (DirName(dir) == kHeadDirName && DirName(ParentDir(dir)) == kReportsDirName);
}

std::vector<std::string> EntryFiles(const std::string& entryDir) {
    // SearchAborted is cleared before each search in this file, so a value left by an earlier
    // search does not carry over.
    SearchAborted = false;
    // An empty extension and no filter: every file under entryDir, in subdirectories too.
    return FindFilesRecursive(entryDir, "", false, nullptr);
}

// Copies file to moduleDir/relative, creating the directory it goes into.
bool CopyInto(const std::string& file, const std::string& moduleDir, const std::string& relative) {
    // The target directory (for example Reports/THead) may not exist yet in moduleDir. The error
    // message is discarded; only the bool reaches the caller.
    const std::string target = JoinPath(moduleDir, relative);
    std::string message;
    return CreateDirectoryPath(ParentDir(target), message) && CopyFileAtomic(file, target);
}

}  // namespace

int InstallLibraryReports(const std::string& entryPath, const std::string& libraryDir,
                          const std::string& reportsDir) {
    if (reportsDir.empty())
        return 0;
    const std::string searchDir = ParentDir(entryPath);
    SearchAborted = false;
    int copied = 0;
    // Each module report file only supplies a number. The copied descriptor is the library's file
    // of the same name, not the module file itself.
    for (const std::string& file : FindFilesRecursive(searchDir, ".INI", false, IsReportFile)) {
        const std::optional<int> n = ReportNumberOf(ExtractBaseName(file));
        // Headers in Reports/THead and files not named by a report number are skipped.
        if (DirName(ParentDir(file)) != kReportsDirName || !n)
            continue;
        const std::string from =
            JoinPath(JoinPath(libraryDir, kReportsDirName), ExtractFileName(file));
        const std::string to = JoinPath(reportsDir, ReportFileName(LibraryReportNumber(*n)));
        copied += CopyFileAtomic(from, to) ? 1 : 0;
    }
    return copied;
}

bool CopyLibraryEntry(std::string& entryPath, int networkNumber, int serialNumber,
                      const std::string& name, int typeCode, const std::string& modulesDir) {
    const std::string entryDir = ParentDir(entryPath);
    // Both typeCode and serialNumber must be non-negative; networkNumber is not checked.
    const bool numbersKnown = typeCode >= 0 && serialNumber >= 0;
    // For example, typeCode 16 and serialNumber 5 give "0010_0005"; otherwise the entry's own
    // directory name is used.
    const std::string moduleName = numbersKnown
                                       ? HexDigits(static_cast<uint16_t>(typeCode), 4) + "_" +
                                             HexDigits(static_cast<uint16_t>(serialNumber), 4)
                                       : DirName(entryDir);
    std::string message;
    // The name is checked before anything is created, so an unsafe name writes nothing.
    if (!CheckPathName(moduleName, message)) {
        CurrentPrompts().Message("Velorm", message, PromptIcon::Error);
        return false;
    }
    if (modulesDir.empty())
        return false;
    const std::vector<std::string> files = EntryFiles(entryDir);
    // An entry without files counts as success, with no module directory made.
    if (files.empty())
        return true;
    const std::string moduleDir = JoinPath(modulesDir, moduleName + "_0");
    // Reports is created up front, even for an entry that has no report files.
    if (!CreateDirectoryPath(JoinPath(moduleDir, kReportsDirName), message))
        return false;
    const std::string entryDirWithDelim = IncludeTrailingPathDelimiter(entryDir);
    for (const std::string& file : files) {
        // Report files are handled before the location test because they lie in subdirectories of
        // the entry.
        if (InReportsTree(file)) {
            if (const auto relative = RenumberedReport(file))
                CopyInto(file, moduleDir, *relative);
            continue;
        }
        // ExtractFilePath keeps the trailing delimiter, hence the comparison with
        // entryDirWithDelim. Files in other subdirectories are not copied.
        if (ExtractFilePath(file) != entryDirWithDelim)
            continue;
        const std::string ext = ExtractFileExt(file);
        // With known numbers, for example X.tsk becomes 0010_0005_0.tsk; otherwise it keeps its
        // own base and becomes X_0.tsk.
        const std::string base = numbersKnown ? moduleName : ExtractBaseName(file);
        const std::string target = JoinPath(moduleDir, base + "_0" + ext);
        // A failed copy is skipped without changing the result, which stays true.
        if (!CopyFileAtomic(file, target) || !numbersKnown)
            continue;
        SetModuleNumbers(target, networkNumber, serialNumber, name);
        // The upper-case comparison matches .tsk in any case; the last such file copied sets
        // entryPath.
        if (UpperCase(ext) == ".TSK")
            entryPath = target;
    }
    return true;
}

int CopyModuleReports(const std::string& entryPath, const std::string& moduleDir) {
    int copied = 0;
    // No Reports directory is prepared here: CopyInto creates each target directory, and files
    // that do not renumber are skipped.
    for (const std::string& file : EntryFiles(ParentDir(entryPath))) {
        if (const auto relative = RenumberedReport(file))
            copied += CopyInto(file, moduleDir, *relative) ? 1 : 0;
    }
    return copied;
}
