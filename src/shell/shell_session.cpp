// The non-visual steps of the main window's activation, configuration and exit.
#include "shell/shell_session.h"

#include "model/configdb/config_db.h"
#include "model/configdb/load_problems_text.h"
#include "platform/profile_paths.h"
#include "platform/prompts.h"
#include "shell/last_dir.h"
#include "shell/program_state.h"
#include "shell/settings_check.h"
#include "shell/settings_keys.h"

bool RefreshSettings() {
    ProgramState& shell = Shell();
    // The library is made once and kept across activations until ReleaseProgramObjects.
    if (!shell.AlgorithmList)
        shell.AlgorithmList = std::make_unique<TSpisAlg>();
    // Cleared so that, with the empty defaults passed below, a key missing from the settings file
    // leaves the directory empty. The path dialog then asks for that directory.
    shell.ReportsDir.clear();
    shell.ModulesDir.clear();
    // The path is recomputed and the directory emptied at every activation.
    shell.LastDir = VendorAppPath("Last", kVendorName, true, true);
    ClearLastDir();
    // The previous problem is kept so the warning is shown only when the problem is new or has
    // changed.
    const std::string problemBefore = shell.SettingsProblem;
    const bool ok = CheckSettings("", "");
    // Told once, not at every activation while the file stays unreadable.
    if (!shell.SettingsProblem.empty() && shell.SettingsProblem != problemBefore)
        CurrentPrompts().Message("Velorm",
                                 shell.SettingsProblem +
                                     ". Программа работает с настройками по умолчанию и не "
                                     "изменяет этот файл.",
                                 PromptIcon::Warning);
    return ok;
}

bool LoadPendingDatabase(bool dbOpen) {
    // Nothing happens, and the pending flag is kept, when the database was not open or no reload
    // is pending.
    if (!dbOpen || !Shell().DbReloadPending)
        return false;
    ConfigDb().Reload();
    // The flag is cleared before the problems are reported, so a load that had problems is not
    // repeated at the next configuration step.
    Shell().DbReloadPending = false;
    const std::string problems = LoadProblemsText(ConfigDb().LoadProblems());
    if (!problems.empty())
        CurrentPrompts().Message("Velorm", problems, PromptIcon::Warning);
    return true;
}

void ReleaseProgramObjects() {
    // The library goes first. The database object is destroyed only if it exists, and then the
    // scratch directory is emptied.
    Shell().AlgorithmList.reset();
    if (ConfigDbExists())
        DestroyConfigDb();
    ClearLastDir();
}
