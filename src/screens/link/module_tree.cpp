// Filling the link window's module list from the modules directory.
#include "screens/link/module_tree.h"

#include "model/binary/le_fields.h"
#include "model/queue/task_cl.h"
#include "output/reading/module_files.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"

namespace {

// CheckThisModul looks at no more than this many nodes.
constexpr int kMaxReopenNodes = 2000;

// Children are built in ModuleChild order (type, factory, reports), because other code indexes
// them by mcType, mcFactory and mcReports.
ModuleNode MakeModuleNode(const std::string& dir, const std::string& queueFile,
                          const Task_CL& queue, int number) {
    const TskHeader& h = queue.Header();
    const std::string fileName = ExtractFileName(queueFile);
    ModuleNode module;
    module.Data.Path = IncludeTrailingPathDelimiter(dir);
    module.Data.Caption = SysToUtf8(queue.QueueName());
    // Cuts the last four characters, the ".tsk" extension that FirstModuleFile matched;
    // "0701_1A2B.tsk" gives "0701_1A2B".
    module.Data.Extra = fileName.substr(0, fileName.size() - 4);
    // The caller passes the index of this queue in ModuleTasks; ModuleList::Queue depends on this.
    module.Data.Number = number;

    ModuleNode type;
    type.Data.Path = queueFile;
    type.Data.Caption = kTypeCaption + SysToUtf8(queue.Module().ModuleName());
    type.Data.Number = h.ModuleNumber;

    ModuleNode factory;
    // This child's Path holds the network number in decimal, e.g. 10 becomes "10".
    factory.Data.Path = std::to_string(h.NetworkWord62);
    factory.Data.Caption = kFactoryCaption + Hex4(h.ModuleWord60);
    factory.Data.Number = h.ModuleWord60;

    ModuleNode reports;
    // The module Path already ends with a delimiter, so plain concatenation gives <module
    // dir>/Reports.
    reports.Data.Path = module.Data.Path + "Reports";
    reports.Data.Caption = kReportsCaption;
    reports.Children = ReportFileNodes(reports.Data.Path);

    module.Children = {std::move(type), std::move(factory), std::move(reports)};
    return module;
}

}  // namespace

ModuleList::ModuleList() = default;
ModuleList::~ModuleList() = default;
ModuleList::ModuleList(ModuleList&&) noexcept = default;
ModuleList& ModuleList::operator=(ModuleList&&) noexcept = default;

// Walks down one level per non-negative index. A negative Child or Report stops at the level
// above, and any index out of range gives nullptr.
const ModuleNode* ModuleList::Node(const ModuleNodeRef& ref) const {
    if (ref.Module < 0 || ref.Module >= static_cast<int>(Nodes.size()))
        return nullptr;
    const ModuleNode* node = &Nodes[ref.Module];
    if (ref.Child < 0)
        return node;
    if (ref.Child >= static_cast<int>(node->Children.size()))
        return nullptr;
    node = &node->Children[ref.Child];
    if (ref.Report < 0)
        return node;
    return ref.Report < static_cast<int>(node->Children.size()) ? &node->Children[ref.Report]
                                                                : nullptr;
}

// Only ref.Module is used. The queue is found through the node's Number, not through the node's
// position.
Task_CL* ModuleList::Queue(const ModuleNodeRef& ref) const {
    if (ref.Module < 0 || ref.Module >= static_cast<int>(Nodes.size()))
        return nullptr;
    const int number = Nodes[ref.Module].Data.Number;
    return number >= 0 && number < static_cast<int>(ModuleTasks.size()) ? ModuleTasks[number].get()
                                                                        : nullptr;
}

std::vector<ModuleNode> ReportFileNodes(const std::string& reportsDir) {
    std::vector<ModuleNode> nodes;
    for (const DirEntry& e : ListDirectory(reportsDir)) {
        // Subdirectories are skipped, and the extension is compared upper-cased so ".ini" and
        // ".INI" both count.
        if (e.isDirectory || UpperCase(ExtractFileExt(e.name)) != ".INI")
            continue;
        ModuleNode node;
        node.Data.Path = JoinPath(reportsDir, e.name);
        const IniFile ini(node.Data.Path);
        const std::string name = Trim(ini.ReadString(kSecReport, kKeyName, ""));
        // A missing or blank Report/Name falls back to the file name without extension, e.g.
        // "Daily.ini" gives "Daily".
        node.Data.Caption = name.empty() ? ExtractBaseName(e.name) : name;
        nodes.push_back(std::move(node));
    }
    return nodes;
}

int FillModuleList(ModuleList& list, const ModulePlace& place, const std::string& selectPath,
                   std::string& reopenPath) {
    // Both vectors are cleared together so that node Number and queue index stay the same.
    list.ModuleTasks.clear();
    list.Nodes.clear();
    const std::string selectDir = selectPath.empty() ? "" : ExtractFilePath(selectPath);
    int selected = -1;
    for (const DirEntry& e : ListDirectory(place.ModulesDir)) {
        if (!e.isDirectory)
            continue;
        const std::string dir = JoinPath(place.ModulesDir, e.name);
        const std::string queueFile = FirstModuleFile(dir, ".tsk");
        if (queueFile.empty())
            continue;
        // The node and its queue are appended together, so number is the index of both.
        const int number = static_cast<int>(list.ModuleTasks.size());
        list.ModuleTasks.push_back(
            std::make_unique<Task_CL>(0, place.DbPath, "", "", queueFile, place.Library, false));
        list.Nodes.push_back(MakeModuleNode(dir, queueFile, *list.ModuleTasks.back(), number));
        // The first module whose Path (with trailing delimiter) equals the directory of selectPath
        // is selected.
        if (selected < 0 && !selectDir.empty() && list.Nodes.back().Data.Path == selectDir)
            selected = number;
    }
    // A reopen request replaces any selectPath match. If it finds nothing, the -1 falls through to
    // the first module.
    if (!reopenPath.empty()) {
        selected = CheckThisModul(list.Nodes, reopenPath);
        reopenPath.clear();
    }
    // An empty list returns -1.
    if (selected < 0 && !list.Nodes.empty())
        selected = 0;
    return selected;
}

int CheckThisModul(const std::vector<ModuleNode>& nodes, const std::string& path) {
    // At most kMaxReopenNodes nodes are compared; a match beyond them is not found.
    const int count = std::min(static_cast<int>(nodes.size()), kMaxReopenNodes);
    for (int i = 0; i < count; ++i)
        if (nodes[i].Data.Path == path)
            return i;
    return -1;
}

std::string ModuleDirOf(const ModuleNode& module) {
    return ExcludeTrailingPathDelimiter(module.Data.Path);
}

std::string ModuleDirNameOf(const ModuleNode& module) {
    return ExtractFileName(ModuleDirOf(module));
}

// Path ends with a delimiter, so ".../0701_1A2B/" plus "0701_1A2B" gives the files' base path.
std::string ModuleBasePath(const ModuleNode& module) {
    return module.Data.Path + module.Data.Extra;
}
