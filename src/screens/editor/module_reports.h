// The module report files of a report form, and keeping them in step when the form changes.
#pragma once

#include <string>
#include <vector>

struct ModuleReportFile {
    std::string ModuleDir;  // the module directory's own name
    std::string Path;       // <modulesDir>/<ModuleDir>/Reports/<file name>
};

// The module report files named fileName, one per module directory of modulesDir that has
// one, in directory name order.
std::vector<ModuleReportFile> FindModuleReportFiles(const std::string& modulesDir,
                                                    const std::string& fileName);

// Erases the section "Id_<id>" of every id in goneIds from every module report file of the
// form. Returns false when a file that needed the change could not be written.
bool EraseGoneColumns(const std::string& modulesDir, const std::string& fileName,
                      const std::vector<int>& goneIds);

// Writes name as Report/Name into every module report file of the form whose stored name
// differs. Returns false when a file could not be written.
bool PropagateReportName(const std::string& modulesDir, const std::string& fileName,
                         const std::string& name);

// The column IDs of the descriptor at path (its column sections with an integer ID) that no
// row of keptIds has.
std::vector<int> GoneColumnIds(const std::string& path, const std::vector<int>& keptIds);
