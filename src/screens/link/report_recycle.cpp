// The undo store of deleted module report files.
#include "screens/link/report_recycle.h"

#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/atomic_copy.h"
#include "reports/path_names.h"
#include "reports/report_keys.h"
#include "reports/report_search.h"

namespace {

constexpr const char* kReportsDirName = "Reports";
constexpr const char* kTableHeadDirName = "THead";

// For example, reportsDir "M/Reports" and base "R1" give "M/Reports/THead/R1TabHead.ini".
std::string TableHeadOf(const std::string& reportsDir, const std::string& baseName) {
    return JoinPath(JoinPath(reportsDir, kTableHeadDirName), baseName + "TabHead.ini");
}

// Copies from into the directory toDir (created when missing).
bool CopyInto(const std::string& from, const std::string& toDir, std::string& message) {
    if (!CreateDirectoryPath(toDir, message))
        return false;
    // The copy keeps the source's file name. On a directory failure, message is the one
    // CreateDirectoryPath set.
    if (CopyFileAtomic(from, JoinPath(toDir, ExtractFileName(from))))
        return true;
    message = "Не удалось сохранить файл " + from;
    return false;
}

// The report files below dir, directory by directory in name order. A plain walk: the menu is
// rebuilt while the window changes its state, when pumping events is not safe.
// Deleted reports lie two levels down (Reports/THead); the limit keeps a link loop harmless.
void CollectReportFiles(const std::string& dir, std::vector<std::string>& found, int depth = 4) {
    std::vector<std::string> files;
    std::vector<std::string> subdirs;
    for (const DirEntry& e : ListDirectory(dir))
        (e.isDirectory ? subdirs : files).push_back(JoinPath(dir, e.name));
    // The files of one directory are added together or not at all, since IsReportFile judges the
    // whole list at once.
    if (IsReportFile(files, false))
        found.insert(found.end(), files.begin(), files.end());
    // depth starts at 4, so directories down to four levels below dir are searched.
    if (depth > 0)
        for (const std::string& sub : subdirs)
            CollectReportFiles(sub, found, depth - 1);
}

}  // namespace

std::string DeleteReportQuestion(const std::string& moduleName, const std::string& reportName) {
    return "Модуль " + moduleName + "\rУдалить все настройки отчетного бланка " + reportName + "?";
}

bool DeleteModuleReport(const std::string& lastDir, const std::string& reportFile,
                        std::string& message) {
    // For example, ".../Mod/Reports/R.ini" gives reportsDir ".../Mod/Reports", moduleDir ".../Mod"
    // and savedReports "lastDir/Mod/Reports".
    const std::string reportsDir = ExcludeTrailingPathDelimiter(ExtractFilePath(reportFile));
    const std::string moduleDir = ExcludeTrailingPathDelimiter(ExtractFilePath(reportsDir));
    const std::string savedReports =
        JoinPath(JoinPath(lastDir, ExtractFileName(moduleDir)), kReportsDirName);
    const std::string tableHead = TableHeadOf(reportsDir, ExtractBaseName(reportFile));
    const bool hasTableHead = FileExists(tableHead);
    // The table header is copied only after the report copy succeeded. Nothing is deleted unless
    // both copies succeeded.
    if (!CopyInto(reportFile, savedReports, message) ||
        (hasTableHead && !CopyInto(tableHead, JoinPath(savedReports, kTableHeadDirName), message)))
        return false;
    DeleteFileAt(reportFile);
    if (hasTableHead)
        DeleteFileAt(tableHead);
    return true;
}

std::vector<DeletedReport> ListDeletedReports(const std::string& lastDir,
                                              const std::string& moduleDirName) {
    std::vector<DeletedReport> items;
    std::string message;
    // An empty module name, or one CheckPathName rejects, gives an empty menu, so lastDir itself
    // is never searched.
    if (moduleDirName.empty() || !CheckPathName(moduleDirName, message))
        return items;
    std::vector<std::string> files;
    CollectReportFiles(JoinPath(lastDir, moduleDirName), files);
    for (const std::string& file : files) {
        const IniFile ini(file);
        const std::string base = ExtractBaseName(file);
        const std::string name = ini.ReadString(kSecReport, kKeyName, "");
        // The caption is Report/Name whenever that key exists, even if its value is empty. Only a
        // missing key gives "Отчет №" + base.
        items.push_back(
            {ini.ValueExists(kSecReport, kKeyName) ? name : "Отчет №" + base, moduleDirName, base});
    }
    return items;
}

bool RestoreModuleReport(const std::string& modulesDir, const std::string& lastDir,
                         const std::string& dirName, const std::string& baseName,
                         std::string& message) {
    // Both names are checked before they are joined into paths.
    if (!CheckPathName(dirName, message) || !CheckPathName(baseName, message))
        return false;
    const std::string moduleDir = JoinPath(modulesDir, dirName);
    // When the module is gone, this returns true with nothing done, and the saved copies stay in
    // lastDir.
    if (!DirectoryExists(moduleDir))
        return true;
    const std::string savedReports = JoinPath(JoinPath(lastDir, dirName), kReportsDirName);
    const std::string reportsDir = JoinPath(moduleDir, kReportsDirName);
    const std::string report = JoinPath(savedReports, baseName + ".ini");
    const std::string tableHead = TableHeadOf(savedReports, baseName);
    // The table header goes back first. If the report copy then fails, the header is already in
    // the module and gone from lastDir.
    if (FileExists(tableHead)) {
        if (!CopyInto(tableHead, JoinPath(reportsDir, kTableHeadDirName), message))
            return false;
        DeleteFileAt(tableHead);
    }
    if (!CopyInto(report, reportsDir, message))
        return false;
    DeleteFileAt(report);
    return true;
}
