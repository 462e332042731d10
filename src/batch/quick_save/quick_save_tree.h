// The tree of the quick save: links, adapters behind them, modules and their reports, each
// node with the record the window shows and the run fills in.
#pragma once

#include <optional>
#include <string>
#include <vector>

class TCustomLink;

// Levels of the tree under its invisible root.
enum QuickSaveLevel { qlLink = 0, qlAdapter = 1, qlModule = 2, qlReport = 3 };

// Sort key of a link node whose module reads a flash-disk directory.
inline constexpr const char* kFlashSortKey = "flash";

// Node record. Link: Name the display name, SortKey the link kind. Adapter and module:
// GroupKey orders them. Module: Path is the module directory. Report: Path is the report
// descriptor of the same file name in the report-forms directory ("" when there is none),
// ModulePath the module report file.
struct S_vstF {
    std::string Name;
    std::string SortKey;
    std::string GroupKey;
    std::string Path;
    std::string ModulePath;
    int Status = 0;     // result code of the report's last run; 0 none
    std::string Error;  // why the PDF could not be written, when the export failed
    std::string File;   // the report's PDF file once its name is known (statuses 14 and 16)
    bool Checked = false;
};

struct QuickSaveNode {
    S_vstF Data;
    QuickSaveLevel Level = qlLink;
    std::vector<QuickSaveNode> Children;
};

using QuickSaveTree = std::vector<QuickSaveNode>;  // the link nodes

// The link display name: "Rs-232", "Rs-485", "ИРПС", "Can-Bus", the modems with their phone
// number, the network controllers as "Lorn4 UDP 127.0.0.1(47011)"; "" for the multiplexers.
std::string LinkDisplayName(const TCustomLink& link);
// The link kind name; for UDP and TCP the controller kind ltLorn4, ltLorn5 or ltObrin.
std::string LinkSortKey(const TCustomLink& link);

// The link and adapter records of a module link file: from Common/VS, Link/Type or
// Common/WayFlash. Nothing when the module has no link type or no flash directory.
struct ModuleLinkInfo {
    S_vstF Link;
    S_vstF Adapter;
    std::string Setn;  // Common/Setn as written
};
std::optional<ModuleLinkInfo> InfoCheck(const std::string& linkFile);

// The adapter node of the module: the link node of the same name (added when new) and under
// it the adapter node of the same group key (added when new).
QuickSaveNode& CheckModl(QuickSaveTree& tree, const ModuleLinkInfo& info);

// Every module directory of modulesDir with a task queue, a module link file and a non-empty
// Reports subdirectory, under its link and adapter, its reports below it; sorted as the window
// shows it: links by sort key and name, adapters and modules by group key and name.
QuickSaveTree FillTree(const std::string& modulesDir, const std::string& reportsDir);

// The message the "Статус" column shows for a report node: the export error when there is one,
// else the message of its code ("" for 0).
std::string StatusText(const S_vstF& report);

// Every report node, in tree order.
std::vector<QuickSaveNode*> ReportNodes(QuickSaveTree& tree);
