// The link window's state: activation, the module list, selecting and showing a module.
#include "screens/link/link_window_model.h"

#include "model/binary/le_fields.h"
#include "model/queue/task_cl.h"
#include "platform/files.h"
#include "reports/module_link.h"
#include "screens/link/module_types.h"
#include "shell/program_state.h"

// The Existing set offers two items (controller, recorder) at height 41. The New set adds
// "Загрузить с диска" as a third item, so rmFromFile (index 2) is valid only there, at height 65.
ReadModeItems ReadModeItemsOf(ReadModeSet set) {
    if (set == ReadModeSet::Existing)
        return {"Данные для формирования отчета ",
                {"Считать из прибора", "Регистратор информации Tessel"},
                2,
                41};
    return {"Очередь задач модуля ",
            {"Считать из прибора", "Регистратор информации Tessel", "Загрузить с диска"},
            2,
            65};
}

// Starts with the New item set, so the default Mode of rmFromFile (2) points at an existing item.
LinkWindowModel::LinkWindowModel() {
    EnsurePortMemory(Page);
    ResetLinkPage(Page);
    SetReadModeItems(ReadModeSet::New);
}

void LinkWindowModel::Activate(const std::vector<std::string>& ports) {
    // With no ports a lone "COM1" is listed, so ComPorts is never empty and front() always gives
    // Page.Com an entry of the list.
    Page.ComPorts = ports.empty() ? std::vector<std::string>{"COM1"} : ports;
    Page.Com = Page.ComPorts.front();
    ModuleTypes = ListModuleTypes(Shell().DbPath, Shell().AlgorithmList.get());
    // Set only while empty, so a queue-file directory chosen earlier survives later activations.
    if (QueueFileDir.empty())
        QueueFileDir = JoinPath(Shell().DbPath, "USER");
    ShownModule = -1;
    Page.Status.clear();
    NewModuleForm();
    ListReportDescriptors(Shell().ReportsDir, "", Forms, kListWithColumns);
    FillModuleList("");
    RebuildModuleRestoreMenu();
}

void LinkWindowModel::FillModuleList(const std::string& selectPath) {
    EnsurePortMemory(Page);
    ShownModule = -1;
    Focused = {};
    const ModulePlace place{Shell().ModulesDir, Shell().DbPath, Shell().AlgorithmList.get()};
    // The free function returns the index of the module to select, or a negative value when there
    // is none.
    const int selected = ::FillModuleList(List, place, selectPath, Shell().ReopenModulePath);
    for (const ModuleNode& module : List.Nodes)
        RememberModuleLink(Page, LinkConfig, ModuleBasePath(module) + ".ini");
    // The reports page and the module buttons are offered only when at least one module exists.
    ReportsPageAvailable = ModuleButtonsShown = !List.Nodes.empty();
    if (selected < 0) {
        NewModuleForm();
        return;
    }
    // A ref holding only the module index focuses the module node itself. ShownModule was reset to
    // -1 above, so SelectModuleNode takes its other-module branch and shows the header even with
    // reload false.
    Focused = {selected};
    SelectModuleNode(Focused, false);
}

const ModuleNode* LinkWindowModel::ShownNode() const {
    return List.Node({ShownModule});
}

void LinkWindowModel::SelectModuleNode(const ModuleNodeRef& ref, bool reload) {
    const ModuleNode* module = List.Node({ref.Module});
    if (!module)
        return;
    Focused = ref;
    // Level 2 is a report file of the module, and level 1 with Child mcReports is its reports
    // folder. Both open the Reports page. Only a level-2 node names a form to select, through its
    // file's base name.
    const bool reportNode = ref.Level() == 2 || (ref.Level() == 1 && ref.Child == mcReports);
    const ModuleNode* node = List.Node(ref);
    const std::string reportStem = ref.Level() == 2 ? ExtractBaseName(node->Data.Path) : "";
    ModuleButtonsShown = ref.Level() != 2;
    // For the module already shown, the header is read again only on reload (as CancelChanges
    // asks), so edits in the header otherwise stay. For another module, the form choice is dropped
    // and the header is always read.
    if (ref.Module == ShownModule) {
        if (reload)
            ShowModuleHeader(*module);
        if (!reportStem.empty())
            MarkForms(*module, reportStem);
    } else {
        ShownModule = ref.Module;
        Forms.Selected = -1;
        ShowModuleHeader(*module);
        MarkForms(*module, reportStem);
    }
    // When no form matched the report node, the first form is chosen if there is one.
    if (Forms.Selected < 0 && !Forms.Nodes.empty())
        Forms.Selected = 0;
    ReportsPageAvailable = true;
    Page1 = reportNode ? WindowPage::Reports : WindowPage::General;
    ShowReportPageFor(*module);
}

void LinkWindowModel::MarkForms(const ModuleNode& module, const std::string& reportStem) {
    const std::string reportsDir = module.Data.Path + "Reports";
    for (size_t i = 0; i < Forms.Nodes.size(); ++i) {
        S_vst1& form = Forms.Nodes[i].Data;
        const std::string stem = ExtractBaseName(form.Path);
        const std::string file = JoinPath(reportsDir, stem + ".ini");
        // A form counts as set up only when the module's Reports directory holds <stem>.ini with
        // archive kinds. Other forms stay listed but unmarked.
        form.Present = FileExists(file) && HasArchiveKinds(file);
        if (!reportStem.empty() && stem == reportStem)
            Forms.Selected = static_cast<int>(i);
    }
}

void LinkWindowModel::ShowModuleHeader(const ModuleNode& module) {
    const Task_CL* queue = List.Queue({module.Data.Number});
    // Without the module's task queue nothing on the page changes.
    if (!queue)
        return;
    const TskHeader& h = queue->Header();
    ControllerName = module.Data.Caption;
    FactoryNumber = Hex4(h.ModuleWord60);
    TypeText = ModuleTypeText(ModuleTypes, h.ModuleNumber);
    Page.Status.clear();
    Page.StatusMaroon = false;
    // The Existing set is chosen before Common is read, so itemCount is 2 and a stored VS of 2 or
    // more comes back as 0 (rmController).
    SetReadModeItems(ReadModeSet::Existing);
    const std::string linkFile = ModuleBasePath(module) + ".ini";
    const CommonSettings common =
        ReadCommonSettings(linkFile, h.NetworkWord62, static_cast<int>(Modes.Items.size()));
    Page.NetworkNumber = common.NetworkNumber;
    FlashDir = common.FlashDir;
    ChooseReadMode(common.Source);
    // Comes last because ChooseReadMode clears Page.Status. The maroon note LoadLinkSettings may
    // leave in Label11 therefore stays visible.
    LoadLinkSettings(Page, LinkConfig, linkFile);
}

void LinkWindowModel::SetReadModeItems(ReadModeSet set) {
    ModeSet = set;
    Modes = ReadModeItemsOf(set);
    // Going from New to Existing while Mode is rmFromFile (2) would point past the two items, so
    // Mode falls back to rmController.
    if (Mode >= static_cast<int>(Modes.Items.size()))
        Mode = rmController;
}

void LinkWindowModel::ChooseReadMode(int index) {
    // An out-of-range index keeps the current Mode, but the status lines are still cleared.
    if (index >= 0 && index < static_cast<int>(Modes.Items.size()))
        Mode = index;
    // The three status lines speak of the last action on the source shown before.
    Page.Status.clear();
    Page.StatusMaroon = false;
    Label15.clear();
    Label16.clear();
    // A new module's flash page applies its source choice at once.
    if (Mode == rmRecorder && ModeSet == ReadModeSet::New)
        ChooseFlashSource(FlashSource);
}

void LinkWindowModel::NewModuleForm() {
    Focused = {};
    ShownModule = -1;
    Page1 = WindowPage::General;
    ReportsPageAvailable = false;
    ControllerName.clear();
    FactoryNumber.clear();
    TypeText.clear();
    ResetLinkPage(Page);
    SetReadModeItems(ReadModeSet::New);
    ModuleButtonsShown = false;
    Reports.Reset();
    // Valid because the New set, chosen just above, has three items.
    Mode = rmFromFile;
    Page.Status.clear();
    Page.StatusMaroon = false;
    Label15.clear();
    Label16.clear();
    // The controller name is focused first, the field the new-module hint asks for first.
    Focus = LinkField::ControllerName;
}

void LinkWindowModel::RebuildModuleRestoreMenu() {
    RestoreMenu = ListDeletedModules(Shell().LastDir);
}
