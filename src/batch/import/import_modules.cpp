// Listing the modules of the modules directory for the import's module choice.
#include "batch/import/import_modules.h"

#include "model/queue/task_cl.h"
#include "output/reading/module_files.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "reports/hex_values.h"

std::vector<ImportModule> ListImportModules(const std::string& modulesDir) {
    std::vector<ImportModule> modules;
    // An empty or missing modules directory gives an empty list, so the choice then holds only the
    // no-module item.
    if (modulesDir.empty() || !DirectoryExists(modulesDir))
        return modules;
    for (const DirEntry& e : ListDirectory(modulesDir)) {
        if (!e.isDirectory)
            continue;
        const std::string dir = JoinPath(modulesDir, e.name);
        // A subdirectory without a .tsk file is not a module and is skipped; only the first .tsk
        // file found is read.
        const std::string queuePath = FirstModuleFile(dir, ".tsk");
        if (queuePath.empty())
            continue;
        const Task_CL queue(queuePath);
        const uint16_t number = queue.Header().ModuleNumber;
        // The caption is the queue name converted from the system code page to UTF-8, followed by
        // the module number as four hex digits in brackets.
        modules.push_back(
            {dir, SysToUtf8(queue.QueueName()) + " (" + HexDigits(number, 4) + ")", number});
    }
    return modules;
}

std::vector<std::string> ImportModuleChoices(const std::vector<ImportModule>& modules) {
    // Item 0 is always the no-module choice, which shifts every module one item down;
    // ChosenImportModule relies on this.
    std::vector<std::string> items{kNoModuleChoice};
    for (const ImportModule& m : modules)
        items.push_back(m.Caption);
    return items;
}

const ImportModule* ChosenImportModule(const std::vector<ImportModule>& modules, int item) {
    // With 3 modules, items 1 to 3 give modules[0] to modules[2]; item 0, a negative item or item
    // 4 gives nullptr.
    if (item < 1 || item > static_cast<int>(modules.size()))
        return nullptr;
    return &modules[item - 1];
}
