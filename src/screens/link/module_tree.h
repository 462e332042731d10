// The module list of the link window: one node per module directory that holds a task queue,
// with the module's type, factory number and report files below it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/report_tree.h"

class Task_CL;
class TSpisAlg;

// Node of the module tree. Module nodes: Path the module directory with a trailing delimiter,
// Caption the controller name, Extra the base name of the module's files, Number the position
// of its queue in ModuleTasks. Their three children: the task-queue file with the type text
// and the module number; the network number in decimal with the factory number text and value;
// the Reports directory, whose children are the module report files.
struct ModuleNode {
    S_vst1 Data;
    std::vector<ModuleNode> Children;
};

// The children of a module node, in order.
enum ModuleChild { mcType = 0, mcFactory = 1, mcReports = 2 };

// Place of a node in the tree: a module, one of its children, or a report file below the
// third child. Module -1: no node.
struct ModuleNodeRef {
    int Module = -1;
    int Child = -1;
    int Report = -1;

    int Level() const { return Module < 0 ? -1 : Child < 0 ? 0 : Report < 0 ? 1 : 2; }
    bool operator==(const ModuleNodeRef&) const = default;
};

// What the list is read from.
struct ModulePlace {
    std::string ModulesDir;
    std::string DbPath;
    TSpisAlg* Library = nullptr;
};

// The listed modules: their loaded task queues (in list order) and their nodes.
struct ModuleList {
    std::vector<std::unique_ptr<Task_CL>> ModuleTasks;
    std::vector<ModuleNode> Nodes;

    ModuleList();
    ~ModuleList();
    ModuleList(ModuleList&&) noexcept;
    ModuleList& operator=(ModuleList&&) noexcept;

    const ModuleNode* Node(const ModuleNodeRef& ref) const;
    // The queue of the module node of ref; nullptr for none.
    Task_CL* Queue(const ModuleNodeRef& ref) const;
};

// The node texts (each ends with a blank).
inline constexpr const char* kTypeCaption = "Тип модуля : ";
inline constexpr const char* kFactoryCaption = "Заводской номер : ";
inline constexpr const char* kReportsCaption = "Настроенные отчеты ";

// Rebuilds the list from the subdirectories of place.ModulesDir (name order); a directory
// without a ".tsk" file (any letter case) is no module. Returns the module to select: the one
// whose directory holds selectPath, else CheckThisModul(reopenPath) when a reopen request is
// given (the request is cleared in any case), else the first; -1 for an empty list.
int FillModuleList(ModuleList& list, const ModulePlace& place, const std::string& selectPath,
                   std::string& reopenPath);

// The first of (at most 2000) module nodes whose Path equals path exactly; -1 when none.
int CheckThisModul(const std::vector<ModuleNode>& nodes, const std::string& path);

// The module report files of a module's Reports directory (".ini" in any letter case) as
// nodes: the file's Report/Name, or its base name when that is missing or blank.
std::vector<ModuleNode> ReportFileNodes(const std::string& reportsDir);

// The module directory without its trailing delimiter, and its last name component.
std::string ModuleDirOf(const ModuleNode& module);
std::string ModuleDirNameOf(const ModuleNode& module);
// <module directory><base>, the path of the module's files without extension.
std::string ModuleBasePath(const ModuleNode& module);
