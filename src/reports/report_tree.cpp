// Listing the report descriptors of the report-forms directory as a tree.
#include "reports/report_tree.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"
#include "reports/report_numbers.h"
#include "reports/report_search.h"
#include "reports/text_sections.h"

namespace {

// Indexed by ReportPartKind, from rpTitle to rpFooter.
constexpr std::array<const char*, 4> kPartCaptions = {"Заголовок отчета", "\"Шапка\" отчета",
                                                      "Колонки ", "Поле подписей"};

std::vector<std::string> DescriptorFiles(const std::string& dir) {
    std::vector<std::string> files;
    // Only files lying directly in dir are taken; subdirectories are not searched.
    for (const DirEntry& e : ListDirectory(dir))
        if (!e.isDirectory)
            files.push_back(JoinPath(dir, e.name));
    IsReportDescriptorFile(files, false);
    return files;
}

// One child per existing column section; the count is bounded by the file's sections.
std::vector<ReportTreeNode> ColumnNodes(const IniFile& ini, long long columns) {
    std::vector<ReportTreeNode> nodes;
    // The column count read from the file is capped by the number of sections. For example,
    // 1000000 columns in a file with 8 sections gives 8 tries. A negative count gives no nodes.
    const long long limit = std::min<long long>(columns, ini.ReadSections().size());
    for (int n = 0; n < limit; ++n) {
        const std::string section = ColumnSection(n);
        // Missing column sections are skipped, so there can be fewer nodes than columns.
        if (!ini.SectionExists(section))
            continue;
        ReportTreeNode node;
        node.Data.Path = section;
        node.Data.Caption = ini.ReadString(section, kKeyTitle, "");
        node.Data.Number = static_cast<int>(ini.ReadInteger(section, kKeyId, 0));
        nodes.push_back(std::move(node));
    }
    return nodes;
}

ReportTreeNode DescriptorNode(const std::string& path, int mode) {
    const IniFile ini(path);
    const std::string fileName = ExtractFileName(path);
    // Cuts the last four characters, the extension: "12.ini" gives "12".
    const std::string baseName = fileName.substr(0, fileName.size() - 4);
    ReportTreeNode node;
    node.Data.Path = path;
    node.Data.Caption = Trim(ini.ReadString(kSecReport, kKeyName, ""));
    // A blank report name falls back to the file's base name.
    if (node.Data.Caption.empty())
        node.Data.Caption = baseName;
    // A base name that is not a report number gives number 0.
    node.Data.Number = ReportNumberOf(baseName).value_or(0);

    const long long columns = ini.ReadInteger(kSecReport, kKeyColumns, 0);
    // A text section holding only the empty line "0=" is a saved empty text: no data.
    const std::array<bool, 4> present = {!ini.ReadString(kSecReport, kKeyTitle, "").empty(),
                                         !ShowTextSection(ini, kSecHeader).empty(), columns >= 1,
                                         !ShowTextSection(ini, kSecFooter).empty()};
    // All four parts are always added in kind order, whether or not they hold data.
    for (int kind = rpTitle; kind <= rpFooter; ++kind) {
        ReportTreeNode part;
        part.Data.Caption = kPartCaptions[kind];
        part.Data.Number = kind;
        // With check boxes, presence shows as the check state. Otherwise a present part's number
        // gains 10: a present header becomes 11.
        if (mode == kListWithCheckBoxes) {
            part.HasCheckBox = true;
            part.Checked = present[kind];
        } else if (present[kind]) {
            part.Data.Number += 10;
            part.Data.Present = true;
        }
        // Column children are added only in the link-window mode.
        if (mode == kListWithColumns && kind == rpColumns)
            part.Children = ColumnNodes(ini, columns);
        node.Children.push_back(std::move(part));
    }
    return node;
}

}  // namespace

int ListReportDescriptors(const std::string& reportsDir, const std::string& selectPath,
                          ReportTree& tree, int mode) {
    // Resetting leaves Selected at -1, which stays when no descriptor is found.
    tree = ReportTree{};
    const std::vector<std::string> files = DescriptorFiles(reportsDir);
    int nextNumber = 1;
    std::vector<bool> numbered;
    for (const std::string& path : files) {
        tree.Nodes.push_back(DescriptorNode(path, mode));
        const std::optional<int> n = ReportNumberOf(ExtractBaseName(path));
        numbered.push_back(n.has_value());
        // Numbers at or above kFirstLibraryReportNumber do not raise nextNumber. For example,
        // files 3 and 7 plus one in the library range give 8.
        if (n && nextNumber <= *n && *n < kFirstLibraryReportNumber)
            nextNumber = *n + 1;
    }
    // selectPath must match a descriptor path exactly; with no match, the first node is selected.
    if (!tree.Nodes.empty()) {
        auto it = std::find_if(tree.Nodes.begin(), tree.Nodes.end(),
                               [&](const ReportTreeNode& n) { return n.Data.Path == selectPath; });
        tree.Selected = it == tree.Nodes.end() ? 0 : static_cast<int>(it - tree.Nodes.begin());
    }
    // numbered is parallel to Nodes by index. For example, with nextNumber 8, two unnumbered
    // descriptors get 8 and 9 and the function returns 10.
    if (mode == kListWithCheckBoxes)
        for (size_t i = 0; i < tree.Nodes.size(); ++i)
            if (!numbered[i])
                tree.Nodes[i].Data.Number = nextNumber++;
    return nextNumber;
}
