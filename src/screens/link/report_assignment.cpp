// Reading and writing the module report file of the link window's report page.
#include "screens/link/report_assignment.h"

#include <algorithm>
#include <utility>

#include "model/binary/le_fields.h"
#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"
#include "reports/report_tree.h"
#include "reports/text_sections.h"

namespace {

// Index i matches Own[tpHeader + i] and texts[i] in LoadReportAssignment.
const char* const kTextSections[] = {kSecHeader, kSecFooter};

// Keys of the module report file the page writes; all others belong to other windows.
bool PageKey(const std::string& section, const std::string& key) {
    // Header and Footer belong wholly to the page, Report only for the listed keys, and the
    // Archive and MaxIndex keys of every kind letter in any section.
    if (SameText(section, kSecHeader) || SameText(section, kSecFooter))
        return true;
    if (SameText(section, kSecReport))
        return SameText(key, kKeyTitle) || SameText(key, kKeyName) || SameText(key, kKeyTypeH) ||
               SameText(key, kKeyTypeD) || SameText(key, kKeyTypeM);
    for (int kind = 0; kind < kReportKinds; ++kind)
        if (SameText(key, kKeyArchive + KindLetter(kind)) ||
            SameText(key, kKeyMaxIndex + KindLetter(kind)))
            return true;
    return false;
}

using KeptSection = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;

// Gathers the keys the page does not own, in file order and grouped by section; sections with no
// such key are left out.
std::vector<KeptSection> OtherKeys(const IniFile& ini) {
    std::vector<KeptSection> kept;
    for (const std::string& section : ini.ReadSections()) {
        KeptSection s{section, {}};
        for (auto& [key, value] : ini.ReadSectionValues(section))
            if (!PageKey(section, key))
                s.second.emplace_back(key, value);
        if (!s.second.empty())
            kept.push_back(std::move(s));
    }
    return kept;
}

}  // namespace

ReportAssignment LoadReportAssignment(const Task_CL* queue, const ReportTreeNode& form,
                                      const std::string& moduleReportFile) {
    ReportAssignment report;
    report.FormPath = form.Data.Path;
    report.FormName = form.Data.Caption;
    report.Columns = FillColumns(queue, form);
    const IniFile descriptor(form.Data.Path);
    const IniFile module(moduleReportFile);
    // An empty path means there is no module file, so everything comes from the descriptor.
    const bool hasModule = !moduleReportFile.empty() && module.Loaded();
    // The title counts as the module's own when the module file has the key, even if its value is
    // empty.
    report.Own[tpTitle] = hasModule && module.ValueExists(kSecReport, kKeyTitle);
    report.Title =
        (report.Own[tpTitle] ? module : descriptor).ReadString(kSecReport, kKeyTitle, "");
    std::vector<std::string>* texts[] = {&report.Header, &report.Footer};
    for (int i = 0; i < 2; ++i) {
        // A text counts as the module's own when its section in the module file has any line.
        const bool own = hasModule && !module.ReadSection(kTextSections[i]).empty();
        report.Own[tpHeader + i] = own;
        *texts[i] = ShowTextSection(own ? module : descriptor, kTextSections[i]);
    }
    // Assignments come only from a loaded module file; otherwise the columns keep what FillColumns
    // gave.
    if (hasModule)
        LoadAssignments(queue, module, report.Columns);
    return report;
}

// The file takes the form's base name: a form "Daily.ini" gives <reportsDir>/Daily.ini.
std::string ModuleReportFileOf(const std::string& reportsDir, const std::string& formPath) {
    return JoinPath(reportsDir, ExtractBaseName(formPath) + ".ini");
}

bool WriteReportAssignment(const ReportAssignment& report, const std::string& path,
                           std::string& error) {
    IniFile ini(path);
    // A load error stops the write before anything is erased, so the file is left untouched.
    if (!ini.LoadError().empty()) {
        error = ini.LoadError();
        return false;
    }
    // Other windows' keys are saved before every section is erased; they are written back below.
    const std::vector<KeptSection> kept = OtherKeys(ini);
    EraseAllSections(ini);
    // A title that is not the module's own, or is empty, is not written, so the descriptor's title
    // applies when the file is read again.
    if (report.Own[tpTitle] && !report.Title.empty())
        ini.WriteString(kSecReport, kKeyTitle, report.Title);
    // Report/Name is always written; ReportFileNodes shows it as the file's caption.
    ini.WriteString(kSecReport, kKeyName, report.FormName);
    for (const KindNode& node : report.Columns)
        ini.WriteInteger(kSecReport, "Type" + KindLetter(node.Kind), node.Defined ? 1 : 0);
    if (report.Own[tpHeader])
        WriteTextLines(ini, report.Header, kSecHeader);
    if (report.Own[tpFooter])
        WriteTextLines(ini, report.Footer, kSecFooter);
    // The other windows' keys go back in their sections' old order, so the file keeps its
    // layout; assignments then join their sections or add them at the end.
    for (const auto& [section, keys] : kept)
        for (const auto& [key, value] : keys)
            ini.WriteString(section, key, value);
    // An undefined kind writes none of its rows. A defined row writes into its column section
    // (row.Path) the four-digit number that CheckModuleReports compares against.
    for (const KindNode& node : report.Columns) {
        if (!node.Defined)
            continue;
        const std::string letter = KindLetter(node.Kind);
        for (const ColumnRow& row : node.Rows) {
            if (!row.Defined)
                continue;
            ini.WriteString(row.Path, kKeyArchive + letter,
                            Hex4(static_cast<uint16_t>(row.Number)));
            ini.WriteInteger(row.Path, kKeyMaxIndex + letter, row.ItemCount);
        }
    }
    // Saving happens only after every key is in place, and a failure names the file.
    if (!ini.Save()) {
        error = "Не удалось записать файл " + path;
        return false;
    }
    return true;
}

// The Reports directory is created first. Either failure returns false with the reason in message.
bool SaveModuleReport(const ReportAssignment& report, const std::string& reportsDir,
                      std::string& message) {
    return CreateDirectoryPath(reportsDir, message) &&
           WriteReportAssignment(report, ModuleReportFileOf(reportsDir, report.FormPath), message);
}
