// The link window's operations on whole modules: copy, delete, restore, export of the task
// queue, and keeping the selection across a reload of the list.
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/profile_paths.h"
#include "platform/prompts.h"
#include "reports/atomic_copy.h"
#include "screens/link/link_window_model.h"
#include "screens/link/module_copy.h"
#include "shell/program_state.h"
#include "shell/settings_keys.h"

// Nothing happens when no module has focus. CopyModule returns the directory of the copied task
// queue, or the source module's directory when the copy has no queue. The list is then refilled
// with that path.
void LinkWindowModel::CopyFocusedModule() {
    const ModuleNode* module = List.Node({Focused.Module});
    if (!module)
        return;
    FillModuleList(CopyModule(Shell().ModulesDir, module->Data.Path));
}

// Returns false both when the user declines and when the deletion fails. A failed delete can still
// leave some files copied into LastDir, so the restore menu is rebuilt and the list refilled in
// both cases.
bool LinkWindowModel::DeleteFocusedModule() {
    const ModuleNode* module = List.Node({Focused.Module});
    if (!module || !CurrentPrompts().Confirm(
                       "Velorm", DeleteModuleQuestion(module->Data.Caption, module->Data.Path)))
        return false;
    std::string message;
    const bool deleted =
        DeleteModule(Shell().ModulesDir, Shell().LastDir, module->Data.Path, message);
    if (!deleted)
        CurrentPrompts().Message("Velorm", message, PromptIcon::Error);
    RebuildModuleRestoreMenu();
    FillModuleList("");
    return deleted;
}

// On failure `restored` is "", so the list is refilled with "". On success the module has left
// LastDir, so the restore menu is rebuilt after the list.
void LinkWindowModel::RestoreDeletedModule(const std::string& dirName) {
    std::string message;
    const std::string restored =
        RestoreModule(Shell().ModulesDir, Shell().LastDir, dirName, message);
    if (restored.empty())
        CurrentPrompts().Message("Velorm", message, PromptIcon::Error);
    FillModuleList(restored);
    RebuildModuleRestoreMenu();
}

// The save dialog starts in the directory stored under kKeyTaskQueueDir. If that value is unset or
// the directory no longer exists, it starts on the desktop. The proposed name is the module's
// Extra text plus ".tsk". The chosen directory is stored back only after the copy succeeds.
// Returns false when no module has focus, the dialog is cancelled, or the copy fails.
bool LinkWindowModel::ExportQueueFile(const std::string& settingsFile) {
    const ModuleNode* module = List.Node({Focused.Module});
    if (!module)
        return false;
    IniFile settings(settingsFile);
    std::string startDir = settings.ReadString(kSectionCommon, kKeyTaskQueueDir, "");
    if (startDir.empty() || !DirectoryExists(startDir))
        startDir = DesktopDir();
    const std::string fileName = module->Data.Extra + ".tsk";
    const auto chosen = CurrentPrompts().ChooseSaveFile("Velorm", "файл очереди задач|*.tsk",
                                                        JoinPath(startDir, fileName));
    if (!chosen)
        return false;
    if (!CopyFileAtomic(ModuleBasePath(*module) + ".tsk", *chosen)) {
        CurrentPrompts().Message("Velorm", "Не удалось записать файл " + *chosen,
                                 PromptIcon::Error);
        return false;
    }
    settings.WriteString(kSectionCommon, kKeyTaskQueueDir,
                         ExcludeTrailingPathDelimiter(ExtractFilePath(*chosen)));
    settings.Save();
    return true;
}

// "-1" as the report stem means only the module is remembered. A report stem is kept only when
// focus is on level 2 and Forms.Selected is a valid index into Forms.Nodes. The stem is the report
// path's base name, so an extension change still matches.
void LinkWindowModel::RememberSelection() {
    const ModuleNode* module = List.Node({Focused.Module});
    RememberedModuleDir = module ? ModuleDirNameOf(*module) : "";
    RememberedReportStem = "-1";
    if (Focused.Level() == 2 && Forms.Selected >= 0 &&
        Forms.Selected < static_cast<int>(Forms.Nodes.size()))
        RememberedReportStem = ExtractBaseName(Forms.Nodes[Forms.Selected].Data.Path);
}

// Only the first module whose directory name matches is examined. If a stem is remembered but none
// of that module's reports has it, an empty ref is returned rather than the module. Example:
// RememberedModuleDir "A" and stem "r1", with module 2 named A holding reports r0 and r1, gives
// {2, mcReports, 1}. With no matching module, the first module is returned, or an empty ref when
// the list is empty.
ModuleNodeRef LinkWindowModel::FindRememberedNode() const {
    for (size_t m = 0; m < List.Nodes.size(); ++m) {
        const ModuleNode& module = List.Nodes[m];
        if (ModuleDirNameOf(module) != RememberedModuleDir)
            continue;
        if (RememberedReportStem == "-1")
            return {static_cast<int>(m)};
        const auto& reports = module.Children[mcReports].Children;
        for (size_t r = 0; r < reports.size(); ++r)
            if (ExtractBaseName(reports[r].Data.Path) == RememberedReportStem)
                return {static_cast<int>(m), mcReports, static_cast<int>(r)};
        return {};
    }
    return List.Nodes.empty() ? ModuleNodeRef{} : ModuleNodeRef{0};
}
