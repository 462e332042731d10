// Deleting a module report file (with its special table header) into the scratch directory
// LastDir, listing what can be brought back, and bringing it back.
#pragma once

#include <string>
#include <vector>

// The question asked before a module's report is deleted.
std::string DeleteReportQuestion(const std::string& moduleName, const std::string& reportName);

// Copies the module report file (in <module dir>/Reports) into lastDir/<module dir name>/
// Reports/, and its special table header Reports/THead/<base>TabHead.ini, when there is one,
// into lastDir/<module dir name>/Reports/THead/; then deletes both from the module. Nothing is
// deleted unless every copy was made; false with message set then.
bool DeleteModuleReport(const std::string& lastDir, const std::string& reportFile,
                        std::string& message);

// One item of the report restore menu.
struct DeletedReport {
    std::string Caption;   // Report/Name, else "Отчет №" + the base name
    std::string DirName;   // the module directory's name
    std::string BaseName;  // the file's base name
};

// Every report file under lastDir/moduleDirName, directory by directory in name order.
std::vector<DeletedReport> ListDeletedReports(const std::string& lastDir,
                                              const std::string& moduleDirName);

// Copies lastDir/M/Reports/S.ini back to modulesDir/M/Reports/ and its special table header to
// modulesDir/M/Reports/THead/ (created when missing), deleting each copy in lastDir once it is
// back. Nothing is done when modulesDir/M does not exist or M or S is not a plain name. False
// with message set when a file could not be put back (it then stays in lastDir).
bool RestoreModuleReport(const std::string& modulesDir, const std::string& lastDir,
                         const std::string& dirName, const std::string& baseName,
                         std::string& message);
