// Saving a module from the link window, and making a module from a task-queue file.
#include <stdexcept>

#include "model/binary/le_fields.h"
#include "model/queue/task_cl.h"
#include "platform/codepage.h"
#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/staged_directory.h"
#include "reports/hex_values.h"
#include "reports/path_names.h"
#include "reports/report_keys.h"
#include "screens/link/link_window_model.h"
#include "screens/link/module_files.h"
#include "screens/link/module_rename.h"
#include "screens/link/number_text.h"
#include "shell/program_state.h"

namespace {

// SetSaveMessage compares against this text to decide that a status is not an error.
constexpr const char* kDone = "Выполнено";

// Text and field to focus for one SaveModule error code.
struct ModuleError {
    const char* Message;
    LinkField Focus;
};
// Indexed by SaveModule's error code 0..4; entry 0 is never shown because code 0 means no error.
constexpr ModuleError kModuleErrors[] = {
    {"", LinkField::None},
    {"Не указан сетевой номер ", LinkField::NetworkNumber},
    {"Не указан заводской номер ", LinkField::FactoryNumber},
    {"Не указан путь к каталогу данных, считанных регистратором информации", LinkField::FlashDir},
    {"Не указан номер порта", LinkField::Port},
};

// Indexed by ModuleFromQueueFile's state 0..4; states 2 and 3 get the queue file path appended.
constexpr const char* kQueueStates[] = {
    "", "Не указан заводской номер", "Не указан файл очереди задач",
    "Файл очереди задач не существует", "Заводской номер указан неверно"};

// ModulesDir/<type>_<factory>/<type>_<factory>.tsk, the modules directory created; "" with
// message set when the factory number text is no safe file-name part or the directory cannot be
// made.
std::string ModuleQueuePath(const std::string& modulesDir, const std::string& type,
                            const std::string& factory, std::string& message) {
    // Only modulesDir itself is created; the module subdirectory is not. For example, type "0701"
    // and factory "1A2B" give <modulesDir>/0701_1A2B/0701_1A2B.tsk.
    if (!CheckPathName(factory, message) || !CreateDirectoryPath(modulesDir, message))
        return "";
    const std::string name = type + "_" + factory;
    return JoinPath(JoinPath(modulesDir, name), name + ".tsk");
}

}  // namespace

// Controller mode shows the status on the page and marks every text except kDone in maroon. The
// other modes use Label16 and never set maroon here, so error paths set it themselves.
void LinkWindowModel::SetSaveMessage(const std::string& message) {
    (Mode != rmController ? Label16 : Page.Status) = message;
    Page.StatusMaroon = message != kDone && Mode == rmController;
}

// Order: validate the fields, save the link settings (controller only), write the queue and common
// keys, then rename the directory when the factory number changed. Each step stops at the first
// failure.
bool LinkWindowModel::SaveModule() {
    const ModuleNode* found = List.Node({Focused.Module});
    Task_CL* queue = List.Queue({Focused.Module});
    if (!found || !queue)
        return false;
    // Same node as `found`, taken without const because its captions and numbers are updated
    // below.
    ModuleNode& module = List.Nodes[Focused.Module];
    Page.Status.clear();
    TskHeader& h = queue->Header();
    // The base path is taken before any rename, so all files are written into the old directory.
    // RenameModuleDir then moves them together.
    const std::string base = ModuleBasePath(module);

    const std::string name = Trim(ControllerName);
    // A blank name leaves both the caption and the queue name unchanged.
    if (!name.empty()) {
        module.Data.Caption = name;
        queue->SetQueueName(Utf8ToSys(name));
    }
    int error = 0;
    bool factoryChanged = false;
    // Accepted only up to 0xFFFF: "1A2B" gives 0x1A2B, while "12345" gives 0x12345 and is refused.
    // A refused number is an error only in recorder mode; in other modes the header keeps its old
    // value.
    if (const auto factory = HexNumber(FactoryNumber); factory && *factory <= 0xFFFF) {
        factoryChanged = *factory != h.ModuleWord60;
        h.ModuleWord60 = static_cast<uint16_t>(*factory);
        ModuleNode& child = module.Children[mcFactory];
        child.Data.Number = h.ModuleWord60;
        child.Data.Caption = kFactoryCaption + Hex4(h.ModuleWord60);
    } else if (Mode == rmRecorder) {
        error = 2;
    }
    // The network number must fit one byte. A bad value is an error only in controller mode and
    // only when no earlier error was found, so the first error found is the one reported.
    if (const auto network = HexNumber(Page.NetworkNumber); network && *network <= 0xFF)
        h.NetworkWord62 = static_cast<uint16_t>(*network);
    else if (error == 0 && Mode == rmController)
        error = 1;
    if (error == 0 && Mode == rmRecorder && Trim(FlashDir).empty())
        error = 3;
    // The port is checked only on the IP page; a missing port and port 0 are both refused.
    if (error == 0 && Mode == rmController && Page.IpPage && PortNumber(Page).value_or(0) == 0)
        error = 4;
    if (error != 0) {
        SetSaveMessage(kModuleErrors[error].Message);
        Page.StatusMaroon = true;
        Focus = kModuleErrors[error].Focus;
        return false;
    }
    // The link settings are saved before the queue, so a link error stops the save before the .tsk
    // file is written.
    if (Mode == rmController) {
        const LinkSaveResult saved = SaveLink(Page, LinkConfig, base + ".ini");
        if (!saved.Ok()) {
            SetSaveMessage(saved.Message);
            Page.StatusMaroon = true;
            Focus = saved.Focus;
            return false;
        }
    }
    std::string message;
    // When WriteCommon fails, message can stay empty, so the fallback text names the .ini file.
    if (!SaveQueue(*queue, base + ".tsk", message) ||
        !WriteCommon(base + ".ini", Mode, Hex4(h.ModuleWord60), h.NetworkWord62, FlashDir,
                     CommonKeys::Erase)) {
        SetSaveMessage(message.empty() ? "Не удалось записать файл " + base + ".ini" : message);
        Page.StatusMaroon = true;
        return false;
    }
    ReportsPageAvailable = true;
    SetSaveMessage(kDone);
    // The new directory name is built from Hex4 of the module number and the factory number.
    // Module 0x0701 with factory 0x1A2B gives "0701_1A2B".
    if (factoryChanged) {
        const std::string newDir =
            JoinPath(Shell().ModulesDir, Hex4(h.ModuleNumber) + "_" + Hex4(h.ModuleWord60));
        // When the rename fails, the files stay saved in the old directory and only the status
        // reports the failure.
        if (!RenameModuleDir(ModuleDirOf(module), newDir, message)) {
            SetSaveMessage(message);
            Page.StatusMaroon = true;
            return false;
        }
    }
    return true;
}

// The list is rebuilt after saving because the module directory may have been renamed. The status,
// its colour and the focus are restored afterwards so the result of the save stays visible after
// the node is reselected.
void LinkWindowModel::SaveChanges() {
    RememberSelection();
    SaveModule();
    const std::string status = Page.Status;
    const bool maroon = Page.StatusMaroon;
    const LinkField focus = Focus;
    FillModuleList("");
    const ModuleNodeRef ref = FindRememberedNode();
    if (ref.Module >= 0)
        SelectModuleNode(ref, false);
    Page.Status = status;
    Page.StatusMaroon = maroon;
    Focus = focus;
}

// The focused module is saved before the new-module form replaces it; when no module is focused,
// nothing is saved.
void LinkWindowModel::AddModule() {
    if (Focused.Module >= 0)
        SaveModule();
    NewModuleForm();
}

// Returns 0 on success, 1..4 for the field states of kQueueStates, kDamagedQueueState for an
// unreadable queue, 5 when no target path can be made, 6 when overwriting is declined, and 7 when
// a write fails.
int LinkWindowModel::ModuleFromQueueFile(bool askOverwrite) {
    const std::string factory = Trim(FactoryNumber);
    int state = 0;
    const auto number = HexNumber(factory);
    // The checks run in order, so the queue file is checked only once the factory number text is
    // present and parses to at most 0xFFFF.
    if (factory.empty())
        state = 1;
    else if (!number || *number > 0xFFFF)
        state = 4;
    else if (Trim(QueueFile).empty())
        state = 2;
    else if (!FileExists(QueueFile))
        state = 3;
    Label15 = kQueueStates[state];
    if (state == 1 || state == 4)
        Focus = LinkField::FactoryNumber;
    if (state == 2 || state == 3) {
        Label15 += " " + QueueFile;
        Focus = LinkField::QueueFile;
    }
    if (state != 0)
        return state;

    // A queue with a read error is kept only when AcceptDamagedQueue allows it.
    Task_CL queue(0, Shell().DbPath, "", "", QueueFile, Shell().AlgorithmList.get(), false);
    if (!queue.ReadError().empty() && !AcceptDamagedQueue) {
        Label15 = SysToUtf8(queue.ReadError());
        Focus = LinkField::QueueFile;
        return kDamagedQueueState;
    }
    TskHeader& h = queue.Header();
    // This dereference holds because state 0 guarantees a parsed number no greater than 0xFFFF.
    h.ModuleWord60 = static_cast<uint16_t>(*number);
    if (!Trim(ControllerName).empty())
        queue.SetQueueName(Utf8ToSys(Trim(ControllerName)));
    std::string message;
    const std::string target =
        ModuleQueuePath(Shell().ModulesDir, Hex4(h.ModuleNumber), factory, message);
    if (target.empty()) {
        Label15 = message;
        Focus = LinkField::FactoryNumber;
        return 5;
    }
    // Overwriting is confirmed only when askOverwrite is set; declining returns 6 with Label15
    // left as set above.
    if (askOverwrite && FileExists(target) &&
        !CurrentPrompts().Confirm("Velorm", "Файл " + target + " существует\rЗаменить ?"))
        return 6;
    // The module's files are written in a stage and put in place together, so that a killed
    // run leaves the module as it was or as it is meant to be.
    StagedDirectory stage(Shell().ModulesDir, ExtractBaseName(target));
    // The staged file keeps the target's file name, so Commit puts it at the target's place.
    const std::string staged = JoinPath(stage.Dir(), ExtractFileName(target));
    const char* failed = nullptr;
    // `failed` holds the extension named in the error text. A stage that is not usable counts as a
    // .tsk failure, and a failed Commit counts as a .ini failure.
    if (!stage.Ok() || !SaveQueue(queue, staged, message))
        failed = ".tsk";
    else if (!WriteCommon(ChangeFileExt(staged, ".ini"), kSourceLink, factory, h.NetworkWord62, "",
                          CommonKeys::Keep) ||
             !stage.Commit())
        failed = ".ini";
    if (failed) {
        Label15 = "Не удалось записать файл " + ChangeFileExt(target, failed);
        return 7;
    }
    // Rebuilding with the target selects the new module, whose directory holds the target.
    FillModuleList(target);
    return 0;
}
