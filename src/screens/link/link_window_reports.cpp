// The link window's page "Отчеты": which form is shown for which module, the unsaved-changes
// rules, and saving, deleting and restoring module report files.
#include "model/queue/task_cl.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "screens/link/link_window_model.h"
#include "shell/program_state.h"

std::string LinkWindowModel::FindModuleReportFile(const ModuleNode& module,
                                                  const std::string& formPath) {
    // A module with no reports child (index mcReports) has no report files. Otherwise the first
    // report whose base name equals the form's base name is returned, whatever its directory.
    if (module.Children.size() <= mcReports)
        return "";
    const std::string base = ExtractBaseName(formPath);
    for (const ModuleNode& report : module.Children[mcReports].Children)
        if (ExtractBaseName(report.Data.Path) == base)
            return report.Data.Path;
    return "";
}

void LinkWindowModel::ShowReportPageFor(const ModuleNode& module) {
    // The restore menu lists only the deleted reports of this module's directory name. A form is
    // shown only when one is selected.
    Reports.RestoreMenu = ListDeletedReports(Shell().LastDir, ModuleDirNameOf(module));
    if (Forms.Selected >= 0)
        ShowReportForModule(Forms.Selected, -1);
}

void LinkWindowModel::ShowReportForModule(int form, int tab) {
    if (form < 0 || form >= static_cast<int>(Forms.Nodes.size()))
        return;
    // Moving to a form other than the one shown first puts the save question for pending changes,
    // before the selection changes.
    if (Forms.Nodes[form].Data.Path != Reports.ShownForm())
        AskSaveReport();
    const ModuleNode* module = ShownNode();
    if (!module)
        return;
    Forms.Selected = form;
    const ReportTreeNode& node = Forms.Nodes[form];
    const Task_CL* queue = List.Queue({ShownModule});
    // A form not set up for the module gets an empty file. Without a queue the module number
    // passed is -1.
    const std::string file = node.Data.Present ? FindModuleReportFile(*module, node.Data.Path) : "";
    Reports.Show(queue, queue ? module->Data.Number : -1, node, file, tab);
}

bool LinkWindowModel::ReportAllowsModuleMove() {
    if (!Reports.ReportCancel)
        return true;
    CurrentPrompts().Message(
        "Velorm", "Сохраните или отмените изменения в отчете \"" + Reports.Caption + "\"",
        PromptIcon::Warning);
    return false;
}

void LinkWindowModel::AskSaveReport() {
    // ReportCancel marks unsaved changes. The askingToSave_ guard stops a nested question:
    // SaveReport calls FillModuleList, which calls SelectModuleNode, ShowReportPageFor and
    // ShowReportForModule, which would call AskSaveReport again.
    if (!Reports.ReportCancel || askingToSave_)
        return;
    askingToSave_ = true;
    // A declined or failed save clears the pending flag, so the question is not asked again for
    // the same edits.
    if (!SaveReport(true))
        Reports.ReportCancel = false;
    askingToSave_ = false;
}

bool LinkWindowModel::SaveReport(bool ask) {
    const ModuleNode* module = ShownNode();
    const Task_CL* queue = List.Queue({ShownModule});
    if (!module || !queue || Reports.QueuePos < 0)
        return false;
    if (ask && !CurrentPrompts().Confirm("Velorm", Reports.SaveQuestion(queue->QueueName())))
        return false;
    std::string message;
    if (!Reports.Save(module->Children[mcReports].Data.Path, message)) {
        CurrentPrompts().Message("Velorm", message, PromptIcon::Error);
        return false;
    }
    // Both values are copied because the module node and the shown form may change once the list
    // is rebuilt.
    const std::string shownForm = Reports.ShownForm();
    const std::string moduleDir = module->Data.Path;  // the list is rebuilt from here on
    FillModuleList(moduleDir);
    // The saved form is found again by its path, since the rebuild may have moved Forms.Selected
    // to another form.
    for (size_t i = 0; i < Forms.Nodes.size(); ++i)
        if (Forms.Nodes[i].Data.Path == shownForm)
            ShowReportForModule(static_cast<int>(i), -1);
    Page1 = WindowPage::Reports;
    return true;
}

bool LinkWindowModel::SaveReportClick() {
    // The node is remembered before saving because the save rebuilds the list. It is then found
    // again and selected, and the form captured after the save is shown again.
    RememberSelection();
    if (!SaveReport(false))
        return false;
    const int form = Forms.Selected;
    const ModuleNodeRef ref = FindRememberedNode();
    if (ref.Module >= 0)
        SelectModuleNode(ref, false);
    ShowReportForModule(form, -1);
    Page1 = WindowPage::Reports;
    return true;
}

void LinkWindowModel::CancelReportClick() {
    // The page is reset so the form on show is read again from its files.
    Reports.Reset();
    ShowReportForModule(Forms.Selected, -1);
}

bool LinkWindowModel::DeleteReportClick() {
    const ModuleNode* module = ShownNode();
    if (!module || Reports.ShownForm().empty())
        return false;
    // When the module has no file for the form, the file is empty and DeleteReportFile refuses it.
    return DeleteReportFile(FindModuleReportFile(*module, Reports.ShownForm()), Reports.Caption);
}

bool LinkWindowModel::DeleteReportFile(const std::string& file, const std::string& reportName) {
    const ModuleNode* module = ShownNode();
    if (!module || file.empty() ||
        !CurrentPrompts().Confirm("Velorm", DeleteReportQuestion(module->Data.Caption, reportName)))
        return false;
    std::string message;
    const bool deleted = DeleteModuleReport(Shell().LastDir, file, message);
    if (!deleted)
        CurrentPrompts().Message("Velorm", message, PromptIcon::Error);
    // The list is rebuilt and the form shown again even when the move failed. The return value
    // reports only the deletion.
    const int form = Forms.Selected;
    const std::string moduleDir = module->Data.Path;  // the list is rebuilt from here on
    Reports.Reset();
    FillModuleList(moduleDir);
    ShowReportForModule(form, -1);
    Page1 = WindowPage::Reports;
    return deleted;
}

void LinkWindowModel::RestoreReportClick(const DeletedReport& chosen) {
    const DeletedReport item = chosen;  // the menu is rebuilt below
    // The directory and stem let FindRememberedNode find the restored report after the rebuild.
    // The list is rebuilt even when the restore failed.
    RememberedModuleDir = item.DirName;
    RememberedReportStem = item.BaseName;
    std::string message;
    if (!RestoreModuleReport(Shell().ModulesDir, Shell().LastDir, item.DirName, item.BaseName,
                             message))
        CurrentPrompts().Message("Velorm", message, PromptIcon::Error);
    Reports.Reset();
    FillModuleList(IncludeTrailingPathDelimiter(JoinPath(Shell().ModulesDir, item.DirName)));
    const ModuleNodeRef ref = FindRememberedNode();
    if (ref.Module >= 0)
        SelectModuleNode(ref, false);
    Page1 = WindowPage::Reports;
}
