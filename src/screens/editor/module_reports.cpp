// Finding a form's module report files; erasing gone columns and writing a new name into them.
#include "screens/editor/module_reports.h"

#include <algorithm>
#include <optional>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"

namespace {

// Compared without case against the first six characters of a section name, so "COLUMN3" counts
// and "Column" alone does not.
constexpr const char* kColumnPrefix = "Column";

}  // namespace

std::vector<ModuleReportFile> FindModuleReportFiles(const std::string& modulesDir,
                                                    const std::string& fileName) {
    std::vector<ModuleReportFile> files;
    // An empty directory gives no files, so the erase and rename loops then touch nothing and
    // report success.
    if (modulesDir.empty())
        return files;
    for (const DirEntry& e : ListDirectory(modulesDir)) {
        if (!e.isDirectory)
            continue;
        const std::string path =
            JoinPath(JoinPath(JoinPath(modulesDir, e.name), "Reports"), fileName);
        if (FileExists(path))
            files.push_back({e.name, path});
    }
    return files;
}

bool EraseGoneColumns(const std::string& modulesDir, const std::string& fileName,
                      const std::vector<int>& goneIds) {
    // With no ids, nothing is opened and the result is true.
    if (goneIds.empty())
        return true;
    bool ok = true;
    for (const ModuleReportFile& f : FindModuleReportFiles(modulesDir, fileName)) {
        IniFile ini(f.Path);
        bool changed = false;
        for (int id : goneIds) {
            if (ini.SectionExists(ColumnIdSection(id))) {
                ini.EraseSection(ColumnIdSection(id));
                changed = true;
            }
        }
        // A file is saved only when a section was removed; one failed save makes the result false,
        // while the remaining files are still processed.
        if (changed && !ini.Save())
            ok = false;
    }
    return ok;
}

bool PropagateReportName(const std::string& modulesDir, const std::string& fileName,
                         const std::string& name) {
    bool ok = true;
    for (const ModuleReportFile& f : FindModuleReportFiles(modulesDir, fileName)) {
        IniFile ini(f.Path);
        // Files that did not load, or that already carry the name, are skipped and do not count as
        // failures.
        if (!ini.Loaded() || ini.ReadString(kSecReport, kKeyName, "") == name)
            continue;
        ini.WriteString(kSecReport, kKeyName, name);
        if (!ini.Save())
            ok = false;
    }
    return ok;
}

std::vector<int> GoneColumnIds(const std::string& path, const std::vector<int>& keptIds) {
    const IniFile ini(path);
    std::vector<int> gone;
    for (const std::string& section : ini.ReadSections()) {
        if (section.size() <= 6 || !SameText(section.substr(0, 6), kColumnPrefix))
            continue;
        // Sections whose ID is missing or not a whole number are ignored, and an ID seen in two
        // sections is listed once.
        const std::optional<int> id = ParseWholeNumber(ini.ReadString(section, kKeyId, ""));
        if (id && std::find(keptIds.begin(), keptIds.end(), *id) == keptIds.end() &&
            std::find(gone.begin(), gone.end(), *id) == gone.end())
            gone.push_back(*id);
    }
    return gone;
}
