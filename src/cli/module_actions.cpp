// velorm-cli module list and module new: the link window's module list and its "Загрузить
// очередь задач с диска" without the window.
#include "cli/module_actions.h"

#include <algorithm>
#include <cstdio>

#include "cli/exit_codes.h"
#include "cli/task_queue_check.h"
#include "cli/text_table.h"
#include "model/configdb/config_db.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "screens/link/link_window_model.h"
#include "screens/link/module_listing.h"
#include "screens/link/module_types.h"
#include "shell/program_state.h"

// Points the shell at the modules directory and opens the database; the exit code when that
// fails (told on standard error), else success.
int OpenModules(const ProgramPathOptions& options, const char* command, ProgramPaths& paths) {
    std::string error;
    // A failure to resolve the paths is reported with the command's name, for example "velorm-cli
    // module list: ...".
    if (!ResolveProgramPaths(options, paths, error)) {
        std::fprintf(stderr, "velorm-cli %s: %s\n", command, error.c_str());
        return kExitBadInput;
    }
    // The shell's global state is filled here because PrintModuleList reads the directories and
    // the database path from Shell() rather than from paths.
    Shell().ModulesDir = paths.modulesDir;
    Shell().ReportsDir = paths.reportsDir;
    Shell().DbPath = paths.dbPath;
    // Each call replaces the shell's algorithm list with a new, empty one.
    Shell().AlgorithmList = std::make_unique<TSpisAlg>();
    error = SettingsGap(paths, true, false);
    // The modules directory is checked only when SettingsGap found nothing, so only the first
    // problem is reported.
    if (error.empty() && !DirectoryExists(Shell().ModulesDir))
        error = "no modules directory " + Shell().ModulesDir;
    if (!error.empty()) {
        std::fprintf(stderr, "velorm-cli %s: %s\n", command, error.c_str());
        return kExitBadInput;
    }
    // An empty database path skips opening rather than failing.
    if (!Shell().DbPath.empty() && !ConfigDb().OpenPath(Shell().DbPath)) {
        std::fprintf(stderr, "velorm-cli %s: cannot open the configuration database %s\n", command,
                     Shell().DbPath.c_str());
        return kExitBadInput;
    }
    return kExitSuccess;
}

namespace {

// Joins with commas: {"a", "b"} gives "a, b", and an empty list gives "".
std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& t : texts)
        joined += (joined.empty() ? "" : ", ") + t;
    return joined;
}

}  // namespace

int PrintModuleList(const ProgramPathOptions& paths) {
    ProgramPaths resolved;
    // A nonzero code from OpenModules, already reported there, is returned as it is.
    if (const int failed = OpenModules(paths, "module list", resolved))
        return failed;
    const ModulePlace place{Shell().ModulesDir, Shell().DbPath, Shell().AlgorithmList.get()};
    TextTable table({"Каталог", "Контроллер", "Тип модуля", "Зав. №", "Сет. №",
                     "Связь или регистратор", "Настроенные отчеты"});
    // Each listed row becomes one table row, with its configured reports joined into one cell.
    for (const ModuleListingRow& row :
         ListModuleRows(place, ListModuleTypes(Shell().DbPath, Shell().AlgorithmList.get())))
        table.AddRow({row.Dir, row.Name, row.TypeText, row.Factory, row.Network, row.Source,
                      Joined(row.Reports)});
    std::fputs(table.Render(0).c_str(), stdout);
    return kExitSuccess;
}

// Runs the link window's load-from-queue-file action with scripted prompts. On success it prints
// the new module's path; otherwise it writes the reason on standard error and returns 1.
int MakeModuleFromQueueFile(const NewModuleOptions& options) {
    ProgramPaths resolved;
    if (const int failed = OpenModules(options.paths, "module new", resolved))
        return failed;
    // A missing file is told by the link window's own message below.
    const std::string problem =
        FileExists(options.fromTsk) ? TaskQueueProblem(options.fromTsk) : "";
    if (!problem.empty()) {
        std::fprintf(stderr, "velorm-cli module new: %s\n", problem.c_str());
        return kExitBadInput;
    }
    ScriptedPrompts prompts;
    // One answer is queued: Yes with --yes, otherwise No.
    prompts.PushAnswer(options.yes ? PromptAnswer::Yes : PromptAnswer::No);
    // The scripted prompts answer for the model while scope lives, so no window is needed.
    ScopedPrompts scope(prompts);
    LinkWindowModel model;
    model.NewModuleForm();
    model.FactoryNumber = options.factory;
    model.ControllerName = options.name;
    model.QueueFile = options.fromTsk;
    model.AcceptDamagedQueue = options.force;
    // A zero state with a shown node is success, and that node's path is printed for the caller.
    const int state = model.ModuleFromQueueFile(true);
    if (state == 0 && model.ShownNode()) {
        std::printf("%s\n", model.ShownNode()->Data.Path.c_str());
        return kExitSuccess;
    }
    // The model's label text is the default reason. The last prompt asked, if any, replaces it,
    // since the loop keeps only the final text.
    std::string reason = model.Label15;
    for (const ScriptedPrompts::Asked& asked : prompts.History())
        reason = asked.text;
    // For a damaged queue, the reason adds that nothing was saved and that --force saves the
    // module anyway.
    if (state == LinkWindowModel::kDamagedQueueState)
        reason += "; nothing saved (--force saves the module all the same)";
    // Carriage returns become spaces; every other character, newlines included, is kept.
    std::replace(reason.begin(), reason.end(), '\r', ' ');
    std::fprintf(stderr, "velorm-cli module new: %s\n", reason.c_str());
    return 1;
}
