// Filling and ordering the quick-save tree from the modules directory.
#include "batch/quick_save/quick_save_tree.h"

#include <algorithm>

#include "comm/link/custom_link.h"
#include "comm/link/enum_names.h"
#include "model/flash/removable_drives.h"
#include "model/queue/task_cl.h"
#include "output/reading/controller_steps.h"
#include "output/reading/module_files.h"
#include "output/table/result_codes.h"
#include "output/view/view_tree.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/hex_values.h"
#include "reports/report_keys.h"

namespace {

// Names of the network controller kinds by TipAdEth.
constexpr const char* kEthernetNames[] = {"Lorn4", "Lorn5", "Obrin"};

// Maps TipAdEth 0, 1 or 2 to its controller name; any other value, negative ones included, gives
// "", which LinkSortKey treats as no controller kind and IpName leaves as an empty first piece.
const char* EthernetName(int32_t tipAdEth) {
    return tipAdEth >= 0 && tipAdEth < 3 ? kEthernetNames[tipAdEth] : "";
}

// Only a link whose dynamic type is TModem has a phone number; any other link gets an empty number
// after the modem word.
std::string PhoneNumber(const TCustomLink& link) {
    const auto* modem = dynamic_cast<const TModem*>(&link);
    return modem ? modem->PhoneNumb : "";
}

std::string IpName(const TCustomLink& link, const char* carrier) {
    const auto* ip = dynamic_cast<const TIPLink*>(&link);
    if (!ip)
        return "";
    return std::string(EthernetName(ip->TipAdEth)) + " " + carrier + " " + ip->IP + "(" +
           std::to_string(ip->Port) + ")";
}

// Orders by sort key, and by name when the keys are equal; with stable_sort, links equal in both
// keep the order in which they were added.
bool LinksBefore(const QuickSaveNode& a, const QuickSaveNode& b) {
    if (a.Data.SortKey != b.Data.SortKey)
        return a.Data.SortKey < b.Data.SortKey;
    return a.Data.Name < b.Data.Name;
}

// Like LinksBefore but on GroupKey; it orders adapters (their group key) and modules (their Setn).
bool GroupsBefore(const QuickSaveNode& a, const QuickSaveNode& b) {
    if (a.Data.GroupKey != b.Data.GroupKey)
        return a.Data.GroupKey < b.Data.GroupKey;
    return a.Data.Name < b.Data.Name;
}

// Sorts links, then each link's adapters, then each adapter's modules; report nodes are not sorted
// and keep the order ReportFiles listed them in.
void SortTree(QuickSaveTree& tree) {
    std::stable_sort(tree.begin(), tree.end(), LinksBefore);
    for (QuickSaveNode& link : tree) {
        std::stable_sort(link.Children.begin(), link.Children.end(), GroupsBefore);
        for (QuickSaveNode& adapter : link.Children)
            std::stable_sort(adapter.Children.begin(), adapter.Children.end(), GroupsBefore);
    }
}

// The module node with one report node per file of its Reports subdirectory.
QuickSaveNode ModuleNode(const std::string& moduleDir, const std::string& queuePath,
                         const std::string& setn, const std::vector<std::string>& reports,
                         const std::string& reportsDir) {
    // The module name is Setn, the queue name converted to UTF-8, and the module number as four
    // hex digits in parentheses; since GroupKey is Setn, modules sort by Setn first and this name
    // second.
    const Task_CL queue(queuePath);
    QuickSaveNode module;
    module.Level = qlModule;
    module.Data.Name = setn + " " + SysToUtf8(queue.QueueName()) + " (" +
                       HexDigits(queue.Header().ModuleNumber, 4) + ")";
    module.Data.GroupKey = setn;
    module.Data.Path = moduleDir;
    for (const std::string& report : reports) {
        QuickSaveNode node;
        node.Level = qlReport;
        node.Data.Name = ReportName(report);
        // The descriptor is looked up by the report's file name in reportsDir; Path stays "" when
        // no such file exists, while ModulePath keeps the module's own report file either way.
        const std::string descriptor = JoinPath(reportsDir, ExtractFileName(report));
        node.Data.Path = FileExists(descriptor) ? descriptor : "";
        node.Data.ModulePath = report;
        module.Children.push_back(std::move(node));
    }
    return module;
}

// Lists only the plain files of moduleDir/Reports, skipping subdirectories; an empty list makes
// FillTree skip the module.
std::vector<std::string> ReportFiles(const std::string& moduleDir) {
    std::vector<std::string> files;
    const std::string reports = JoinPath(moduleDir, "Reports");
    for (const DirEntry& e : ListDirectory(reports))
        if (!e.isDirectory)
            files.push_back(JoinPath(reports, e.name));
    return files;
}

// Visits a node before its children, so the pointers come out in tree order.
void CollectReports(QuickSaveNode& node, std::vector<QuickSaveNode*>& out) {
    if (node.Level == qlReport)
        out.push_back(&node);
    for (QuickSaveNode& child : node.Children)
        CollectReports(child, out);
}

}  // namespace

// Any type not listed gives ""; because CheckModl matches link nodes by name, all such modules
// share one link node with an empty name.
std::string LinkDisplayName(const TCustomLink& link) {
    switch (link.Type) {
        case lt232:
            return "Rs-232";
        case lt485:
            return "Rs-485";
        case ltIrps:
            return "ИРПС";
        case ltCANbus:
            return "Can-Bus";
        case ltHayes:
            return "Hayes-модем " + PhoneNumber(link);
        case ltGSM:
            return "GSM-модем " + PhoneNumber(link);
        case ltUDP:
            return IpName(link, "UDP");
        case ltTCP:
            return IpName(link, "TCP");
        default:
            return "";
    }
}

// For UDP and TCP with a known controller kind the key is "lt" plus its name (TipAdEth 0 gives
// "ltLorn4"), so network links group by controller; everything else uses the enum's name.
std::string LinkSortKey(const TCustomLink& link) {
    if (link.Type == ltUDP || link.Type == ltTCP) {
        const auto* ip = dynamic_cast<const TIPLink*>(&link);
        const char* name = ip ? EthernetName(ip->TipAdEth) : "";
        if (*name)
            return std::string("lt") + name;
    }
    return std::string(EnumName(link.Type));
}

std::optional<ModuleLinkInfo> InfoCheck(const std::string& linkFile) {
    const IniFile ini(linkFile);
    ModuleLinkInfo info;
    info.Setn = Trim(ini.ReadString(kSecCommon, kKeySetn, ""));
    // VS defaults to kSourceLink, so only an explicit kSourceFlash value takes the flash branch.
    if (ini.ReadInteger(kSecCommon, kKeyVS, kSourceLink) == kSourceFlash) {
        const std::string flashDir = Trim(ini.ReadString(kSecCommon, kKeyWayFlash, ""));
        if (flashDir.empty())
            return std::nullopt;
        // All flash modules share the link node "С диска" with kFlashSortKey; their adapter nodes
        // are the drive parts of their directories.
        info.Link.Name = "С диска";
        info.Link.SortKey = kFlashSortKey;
        info.Adapter.Name = DrivePart(flashDir);
        info.Adapter.GroupKey = info.Adapter.Name;
        return info;
    }
    TConfiguration configuration;
    // Whether loading worked is judged by Link() alone: a null link drops the module.
    configuration.TryLoadFromFile(linkFile);
    const TCustomLink* link = configuration.Link();
    if (!link)
        return std::nullopt;
    info.Link.Name = LinkDisplayName(*link);
    info.Link.SortKey = LinkSortKey(*link);
    // Only the low byte of NNum counts, as two hex digits: NNum 0x1A5 gives "A5", so numbers that
    // differ only above that byte share one adapter node.
    info.Adapter.GroupKey = HexDigits(static_cast<unsigned>(link->NNum) & 0xFF, 2);
    info.Adapter.Name = "Сет. номер адаптера: " + info.Adapter.GroupKey;
    return info;
}

// Link nodes match by display name alone, adapters within the link by GroupKey; a new node gets
// the record from info and no children. The returned reference points into a vector, so a later
// insertion into it can invalidate it; FillTree uses it at once.
QuickSaveNode& CheckModl(QuickSaveTree& tree, const ModuleLinkInfo& info) {
    auto link = std::find_if(tree.begin(), tree.end(),
                             [&](const QuickSaveNode& n) { return n.Data.Name == info.Link.Name; });
    if (link == tree.end())
        link = tree.insert(tree.end(), QuickSaveNode{info.Link, qlLink, {}});
    auto& adapters = link->Children;
    auto adapter = std::find_if(adapters.begin(), adapters.end(), [&](const QuickSaveNode& n) {
        return n.Data.GroupKey == info.Adapter.GroupKey;
    });
    if (adapter == adapters.end())
        adapter = adapters.insert(adapters.end(), QuickSaveNode{info.Adapter, qlAdapter, {}});
    return *adapter;
}

// A module directory lacking a .tsk queue, a .ini link file or any report file, or whose link file
// gives no info, is skipped without notice. CheckModl only appends, so the tree is sorted once at
// the end.
QuickSaveTree FillTree(const std::string& modulesDir, const std::string& reportsDir) {
    QuickSaveTree tree;
    for (const DirEntry& e : ListDirectory(modulesDir)) {
        if (!e.isDirectory)
            continue;
        const std::string moduleDir = JoinPath(modulesDir, e.name);
        const std::string queuePath = FirstModuleFile(moduleDir, ".tsk");
        const std::string linkFile = FirstModuleFile(moduleDir, ".ini");
        const std::vector<std::string> reports = ReportFiles(moduleDir);
        if (queuePath.empty() || linkFile.empty() || reports.empty())
            continue;
        const std::optional<ModuleLinkInfo> info = InfoCheck(linkFile);
        if (!info)
            continue;
        CheckModl(tree, *info)
            .Children.push_back(ModuleNode(moduleDir, queuePath, info->Setn, reports, reportsDir));
    }
    SortTree(tree);
    return tree;
}

// An export error takes precedence over the code's message, whatever Status holds.
std::string StatusText(const S_vstF& report) {
    return report.Error.empty() ? ReportResultMessage(report.Status) : report.Error;
}

// The pointers point into the tree's vectors and stay valid only while no node vector is resized.
std::vector<QuickSaveNode*> ReportNodes(QuickSaveTree& tree) {
    std::vector<QuickSaveNode*> nodes;
    for (QuickSaveNode& link : tree)
        CollectReports(link, nodes);
    return nodes;
}
