// velorm-cli module list and module new: the link window's module list and its "Загрузить
// очередь задач с диска" without the window.
#include "cli/module_actions.h"

#include <algorithm>
#include <cstdio>

#include "cli/text_table.h"
#include "model/configdb/config_db.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "screens/link/link_window_model.h"
#include "screens/link/module_listing.h"
#include "screens/link/module_types.h"
#include "shell/program_state.h"
#include "shell/settings_keys.h"

namespace {

// Points the shell at the modules directory and opens the database; false (told on standard
// error) when there is no modules directory or the database cannot be opened.
bool OpenModules(const ModulePaths& paths, const char* command) {
    const IniFile settings(paths.settings);
    const auto pick = [&](const std::string& given, const char* key) {
        return given.empty() ? settings.ReadString(kSectionCommon, key, "") : given;
    };
    Shell().ModulesDir = pick(paths.modulesDir, kKeyModulesDir);
    Shell().DbPath = pick(paths.db, kKeyDbPath);
    Shell().AlgorithmList = std::make_unique<TSpisAlg>();
    if (Shell().ModulesDir.empty()) {
        std::fprintf(stderr, "velorm-cli %s: no modules directory (--settings or --modules-dir)\n",
                     command);
        return false;
    }
    if (!Shell().DbPath.empty() && !ConfigDb().OpenPath(Shell().DbPath)) {
        std::fprintf(stderr, "velorm-cli %s: cannot open the configuration database %s\n", command,
                     Shell().DbPath.c_str());
        return false;
    }
    return true;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& t : texts)
        joined += (joined.empty() ? "" : ", ") + t;
    return joined;
}

}  // namespace

int PrintModuleList(const ModulePaths& paths) {
    if (!OpenModules(paths, "module list"))
        return 1;
    const ModulePlace place{Shell().ModulesDir, Shell().DbPath, Shell().AlgorithmList.get()};
    TextTable table({"Каталог", "Контроллер", "Тип модуля", "Зав. №", "Сет. №",
                     "Связь или регистратор", "Настроенные отчеты"});
    for (const ModuleListingRow& row :
         ListModuleRows(place, ListModuleTypes(Shell().DbPath, Shell().AlgorithmList.get())))
        table.AddRow({row.Dir, row.Name, row.TypeText, row.Factory, row.Network, row.Source,
                      Joined(row.Reports)});
    std::fputs(table.Render(0).c_str(), stdout);
    return 0;
}

int MakeModuleFromQueueFile(const NewModuleOptions& options) {
    if (!OpenModules(options.paths, "module new"))
        return 1;
    ScriptedPrompts prompts;
    prompts.PushAnswer(options.yes ? PromptAnswer::Yes : PromptAnswer::No);
    ScopedPrompts scope(prompts);
    LinkWindowModel model;
    model.NewModuleForm();
    model.FactoryNumber = options.factory;
    model.ControllerName = options.name;
    model.QueueFile = options.fromTsk;
    if (model.ModuleFromQueueFile(true) == 0 && model.ShownNode()) {
        std::printf("%s\n", model.ShownNode()->Data.Path.c_str());
        return 0;
    }
    std::string reason = model.Label15;
    for (const ScriptedPrompts::Asked& asked : prompts.History())
        reason = asked.text;
    std::replace(reason.begin(), reason.end(), '\r', ' ');
    std::fprintf(stderr, "velorm-cli module new: %s\n", reason.c_str());
    return 1;
}
