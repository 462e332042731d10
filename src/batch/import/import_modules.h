// The modules an import can link the new report forms to.
#pragma once

#include <string>
#include <vector>

struct ImportModule {
    std::string Directory;  // module directory, no trailing delimiter
    std::string Caption;    // queue name (UTF-8) + " (" + module number as 4 hex digits + ")"
    int Number = 0;         // ModuleNumber of the task queue
};

// The first item of the module choice: no module, descriptors only.
inline constexpr const char* kNoModuleChoice = "Не выбран";

// One entry per subdirectory of modulesDir (in name order) that holds a task-queue file; the
// first .tsk file of each gives the caption and the number. Empty when modulesDir does not exist.
std::vector<ImportModule> ListImportModules(const std::string& modulesDir);

// The items of the module choice: "Не выбран", then the captions in list order.
std::vector<std::string> ImportModuleChoices(const std::vector<ImportModule>& modules);

// The module of choice item `item` (item i is module i - 1); nullptr for item 0 or an item out of
// range.
const ImportModule* ChosenImportModule(const std::vector<ImportModule>& modules, int item);
