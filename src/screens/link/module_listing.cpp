// Describing every module of the list in words.
#include "screens/link/module_listing.h"

#include "comm/link/configuration.h"
#include "model/binary/le_fields.h"
#include "model/queue/task_cl.h"
#include "output/reading/module_files.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"
#include "screens/link/link_settings.h"
#include "screens/link/module_types.h"

namespace {

// The link kind with its port or address; "" when the file holds no link settings.
std::string LinkText(const std::string& linkFile) {
    // A file that fails to load does not throw. It yields "ошибка: " followed by the exception
    // text.
    TConfiguration config;
    try {
        config.LoadFromFile(linkFile);
    } catch (const std::exception& e) {
        return std::string("ошибка: ") + e.what();
    }
    const TCustomLink* link = config.Link();
    if (!link)
        return "связь не задана";
    const LinkPage page;
    // KindOfLink chooses the index into kLinkKindTexts. IP links add TCP or UDP by link type plus
    // ip:port; RS links add the COM number; any other kind gives the kind text alone.
    std::string text = Trim(kLinkKindTexts[KindOfLink(page, *link)]);
    if (const auto* ip = dynamic_cast<const TIPLink*>(link))
        return text + (link->Type == ltTCP ? ", TCP " : ", UDP ") + ip->IP + ":" +
               std::to_string(ip->Port);
    if (const auto* rs = dynamic_cast<const TRSLink*>(link))
        return text + ", COM" + std::to_string(rs->COM);
    return text;
}

}  // namespace

// A fresh list is filled from place with no module to reopen. For each module, the header of its
// task queue supplies the type, factory word and network word. The link file is the ".ini" beside
// the queue. The header's network word is passed to ReadCommonSettings as well, and the row's
// network number is taken from the result. An unknown type is shown as the four hex digits of the
// module number. Report captions keep the list's order.
std::vector<ModuleListingRow> ListModuleRows(const ModulePlace& place,
                                             const std::vector<std::string>& types) {
    ModuleList list;
    std::string noReopen;
    FillModuleList(list, place, "", noReopen);
    std::vector<ModuleListingRow> rows;
    for (const ModuleNode& module : list.Nodes) {
        const TskHeader& h = list.Queue({module.Data.Number})->Header();
        const std::string linkFile = ModuleBasePath(module) + ".ini";
        const CommonSettings common = ReadCommonSettings(linkFile, h.NetworkWord62, 2);
        ModuleListingRow row;
        row.Dir = ModuleDirNameOf(module);
        row.Name = module.Data.Caption;
        row.TypeText = ModuleTypeText(types, h.ModuleNumber);
        if (row.TypeText.empty())
            row.TypeText = Hex4(h.ModuleNumber);
        row.Factory = Hex4(h.ModuleWord60);
        row.Network = common.NetworkNumber;
        row.Source =
            common.Source == kSourceFlash ? "регистратор: " + common.FlashDir : LinkText(linkFile);
        for (const ModuleNode& report : module.Children[mcReports].Children)
            row.Reports.push_back(report.Data.Caption);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Directories are visited in ListDirectory's order. Non-directory entries and directories without
// a ".tsk" file are skipped. A module qualifies only when VS equals kSourceLink (a missing VS
// counts as 0) and a "Link" section exists in the ".ini" beside its queue.
std::string FirstLinkedModuleDir(const std::string& modulesDir) {
    for (const DirEntry& e : ListDirectory(modulesDir)) {
        const std::string dir = JoinPath(modulesDir, e.name);
        const std::string queue = e.isDirectory ? FirstModuleFile(dir, ".tsk") : "";
        if (queue.empty())
            continue;
        const IniFile link(ChangeFileExt(queue, ".ini"));
        if (link.ReadInteger(kSecCommon, kKeyVS, 0) == kSourceLink && link.SectionExists("Link"))
            return IncludeTrailingPathDelimiter(dir);
    }
    return "";
}
