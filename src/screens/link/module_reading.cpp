// Reading a module from its controller: the link test, the task queue of a new or an existing
// module with the library offer, and the hidden reading of the parameter set.
#include <algorithm>

#include "comm/device/device_link.h"
#include "comm/device/find_module.h"
#include "comm/device/param_text.h"
#include "comm/queue_read/parameter_set.h"
#include "comm/queue_read/read_task_queue.h"
#include "model/binary/le_fields.h"
#include "model/queue/task_cl.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "reports/hex_values.h"
#include "reports/library_copy.h"
#include "reports/library_index.h"
#include "reports/module_dirs.h"
#include "reports/report_keys.h"
#include "screens/link/link_window_model.h"
#include "screens/link/module_files.h"
#include "screens/link/module_rename.h"
#include "screens/link/module_reports_check.h"
#include "screens/link/module_types.h"
#include "screens/link/number_text.h"
#include "shell/program_state.h"

namespace {
constexpr const char* kConnecting = "Выполняется подключение";
constexpr const char* kSearching = "Выполняется поиск модулей";
constexpr const char* kBadLink = "Указаны неверные настройки связи";
// Shown both when the operator stops a reading and when the password prompt is cancelled.
constexpr const char* kStopText = "  Выход по требованию оператора ";

// Elements per request by link kind: CAN one at a time, the modems their own size.
int ChunkHintOf(const TCustomLink& link) {
    if (link.Type == ltCANbus)
        return 0;
    return link.Type == ltHayes || link.Type == ltGSM ? 255 : 1;
}

// Takes the last component, with or without a trailing delimiter: "C:\M\A\" and "C:\M\A" both give
// "A".
std::string DirName(const std::string& dir) {
    return ExtractFileName(ExcludeTrailingPathDelimiter(dir));
}
}  // namespace

// Clears the maroon flag so the text shows as ordinary progress. OnReadingStep may be unset; when
// set, it gives the window a chance to redraw during a long exchange.
void LinkWindowModel::SetReadStatus(const std::string& text) {
    Page.Status = text;
    Page.StatusMaroon = false;
    if (OnReadingStep)
        OnReadingStep();
}

// Progress wraps to 0 on reaching kProgressMax, so the bar cycles instead of stopping full.
void LinkWindowModel::StepProgress() {
    Progress = Progress + 1 >= kProgressMax ? 0 : Progress + 1;
    if (OnReadingStep)
        OnReadingStep();
}

// Requires LinkConfig.Link() to be non-null, which BuildReadLink checks. On any failure, message
// holds the reason and the caller still disconnects. The adapter error is extended with the
// adapter's own network number (NNum), not the module's. On success, FactoryNumber takes the found
// module's identity text.
bool LinkWindowModel::OpenModuleLink(int address, FoundModule& found, std::string& message) {
    SetReadStatus(kConnecting);
    const TCustomLink& link = *LinkConfig.Link();
    if (!Connect(link, link.NNum, message, -1, nullptr, ExchangeLog, Ports))
        return false;
    SetReadStatus(kSearching);
    if (CheckAdapter(message) != kOk) {
        message +=
            " от адаптера с сетевым номером " + HexDigits(static_cast<uint8_t>(link.NNum), 2);
        return false;
    }
    const auto log = [this](const std::string& text, int) { SetReadStatus(text); };
    bool refused = false;  // a module answered, of a type the database does not know
    // Rejects types missing from ModuleTypes and records the text of known ones in TypeText.
    // `refused` reports whether the last type offered was unknown, which selects the "not found"
    // wording below.
    const auto accept = [this, &refused](int type) {
        const std::string text = ModuleTypeText(ModuleTypes, type);
        if (!text.empty())
            TypeText = text;
        refused = text.empty();
        return !text.empty();
    };
    // The stop button ends the search too, within one request's time-out.
    const auto stop = [this] { return ReadStop; };
    const int code = FindModule(address, 1, false, stop, -1, log, accept, found);
    // A type code below 1 counts as not found even when FindModule returns 0. The message priority
    // is: operator stop first, then an unknown type, then the search failure text for the code.
    if (code != 0 || found.typeCode < 1) {
        const std::string notFound =
            "Модуль с сетевым номером " + Page.NetworkNumber + " не найден";
        message = ReadStop ? kStopText : refused ? notFound : ModuleSearchFailure(notFound, code);
        return false;
    }
    FactoryNumber = found.identity;
    return true;
}

// The checks run in order, and the first failure returns. Each field failure moves Focus to that
// field. The controller name is required only when needName is set. The network number must parse
// as hex in 0..0xFF. SaveLink writes the page into LinkConfig. An absent link or bad IP settings
// gives kBadLink without moving focus.
bool LinkWindowModel::BuildReadLink(bool needName, int& address, std::string& message) {
    if (needName && Trim(ControllerName).empty()) {
        message = "Не указано название контроллера ";
        Focus = LinkField::ControllerName;
        return false;
    }
    const auto number = HexNumber(Page.NetworkNumber);
    if (!number || *number < 0 || *number > 0xFF) {
        message = "Не указан сетевой номер ";
        Focus = LinkField::NetworkNumber;
        return false;
    }
    address = static_cast<int>(*number);
    const LinkSaveResult built = SaveLink(Page, LinkConfig, "");
    if (!built.Ok()) {
        message = built.Message;
        Focus = built.Focus;
        return false;
    }
    if (!LinkConfig.Link() || !LinkConfig.CheckIpSettings()) {
        message = kBadLink;
        return false;
    }
    return true;
}

// mode 0 only tests the link. mode 1 reads the task queue into the module shown, or into a new
// module when isNew is set. mode 2 first offers the report library and falls back to mode 1. The
// controller name is required for modes 1 and 2. Stopping and disconnecting run on every path once
// the link check has passed, including a failed connect.
bool LinkWindowModel::ConnectAndRead(bool isNew, int mode) {
    Page.Status.clear();
    Page.StatusMaroon = false;
    StatusGreen = false;
    DroppedLines.clear();
    SavedQueue.clear();
    const ModuleNode* own = isNew ? nullptr : ShownNode();
    int address = 0;
    std::string message;
    if (!BuildReadLink(mode != 0, address, message)) {
        Page.Status = message;
        Page.StatusMaroon = true;
        return false;
    }
    Reading = true;
    Progress = 0;
    FoundModule found;
    bool saved = false;
    if (OpenModuleLink(address, found, message)) {
        // The test succeeds as soon as the module is found. The message is whatever status the
        // search last set.
        if (mode == 0) {
            saved = true;
            message = Page.Status;
        }
        // A declined offer, no library entry, or a failed copy turns mode 2 into mode 1, so the
        // queue is read from the controller instead.
        if (mode == 2 &&
            OfferLibraryForController(address, found.factoryNo, found.typeCode, message))
            saved = true;
        else if (mode == 2)
            mode = 1;
        if (mode == 1)
            saved = ReadModuleQueue(own, address, found, message);
    }
    RequestStop(false);
    Disconnect();
    Reading = false;
    Page.Status = message;
    // For mode 0 the status colour shows the result. For other modes, a successful save refills
    // the list with SavedQueue. If tasks were dropped, their explanatory lines replace the path in
    // a maroon status.
    if (mode == 0) {
        StatusGreen = saved;
        Page.StatusMaroon = !saved;
    } else if (saved) {
        FillModuleList(SavedQueue);
        Page.Status = message;
        // The tasks read were dropped: say why, and that only the template's were kept.
        if (!DroppedLines.empty()) {
            Page.Status.clear();
            for (const std::string& line : DroppedLines)
                Page.Status += (Page.Status.empty() ? "" : " ") + line;
            Page.StatusMaroon = true;
        }
    }
    return saved;
}

// An existing module's directory is recomputed from the factory number and the type. ModuleDirName
// gives "" when the factory number cannot form a directory name. A new module gets its files
// prepared by PrepareModuleFiles. If an existing module's directory differs from the computed one,
// the queue is saved inside the old directory first, then RenameModuleDir moves that directory to
// targetDir. The target path is reported only after that move succeeds, and the module's reports
// are checked against the new queue.
bool LinkWindowModel::ReadModuleQueue(const ModuleNode* own, int address, const FoundModule& found,
                                      std::string& message) {
    Task_CL queue(static_cast<uint16_t>(found.typeCode), Shell().DbPath, "", "", "",
                  Shell().AlgorithmList.get(), false);
    const auto stop = [this] { return ReadStop; };
    const auto progress = [this](int) { StepProgress(); };
    if (!ReadTaskQueue(queue, message, address, -1, ChunkHintOf(*LinkConfig.Link()), stop, progress,
                       "", ""))
        return false;
    if (TasksDropped(queue))
        DroppedLines = DroppedTasksLines(queue);
    TskHeader& h = queue.Header();
    const std::string type = Hex4(h.ModuleNumber);
    std::string target;
    if (own) {
        const std::string dir = ModuleDirName(Shell().ModulesDir, FactoryNumber, type);
        if (dir.empty()) {
            message = "Очередь задач не сохранена: заводской номер " + FactoryNumber +
                      " не годится для имени каталога";
            return false;
        }
        target = JoinPath(dir, DirName(dir) + ".tsk");
    } else if (!PrepareModuleFiles(Shell().ModulesDir, FactoryNumber, type, target, true, true)) {
        message = "Очередь задач не сохранена";
        return false;
    }
    std::string path = target;
    const std::string ownDir = own ? ExcludeTrailingPathDelimiter(ModuleDirOf(*own)) : "";
    const std::string targetDir = ExcludeTrailingPathDelimiter(ExtractFilePath(target));
    const bool moves = own && targetDir != ownDir;
    if (moves)
        path = JoinPath(ownDir, DirName(ownDir) + ".tsk");
    // address is in 0..0xFF here (BuildReadLink), so the cast loses nothing.
    h.NetworkWord62 = static_cast<uint16_t>(address);
    h.ModuleWord60 = static_cast<uint16_t>(found.factoryNo);
    // The controller name is stored in the queue in the system code page. ListDeletedModules
    // converts it back with SysToUtf8.
    queue.SetQueueName(Utf8ToSys(Trim(ControllerName)));
    if (!SaveQueue(queue, path, message))
        return false;
    // The link file is the ".ini" beside the saved queue. It gets the link settings and then the
    // Common keys. Keep preserves Common keys not written here.
    const std::string linkFile = ChangeFileExt(path, ".ini");
    if (!LinkConfig.SaveToFile(linkFile) ||
        !WriteCommon(linkFile, kSourceLink, FactoryNumber, address, "", CommonKeys::Keep)) {
        message = "Не удалось записать файл " + linkFile;
        return false;
    }
    // SavedQueue is set only after both files are written, so a failed write leaves it empty for
    // ConnectAndRead.
    SavedQueue = path;
    message = path;
    if (moves) {
        if (!RenameModuleDir(ownDir, targetDir, message))
            return false;
        SavedQueue = target;
        message = target;
        CheckModuleReports(target, queue);
    }
    return true;
}

// Spaces are removed from the identifier read from the controller before the library lookup. The
// reports are installed before the entry is copied into the modules directory. Success also needs
// the link settings saved to the ".ini" beside the entry. The report list in Forms is refreshed
// whether or not anything was loaded.
bool LinkWindowModel::OfferLibraryForController(int address, int factory, int typeCode,
                                                std::string& message) {
    std::string identifier, error;
    ReadParamText(address, 0xF028, 0x84, -1, error, identifier, 0);
    identifier.erase(std::remove(identifier.begin(), identifier.end(), ' '), identifier.end());
    std::string entry = OfferedLibraryEntry(identifier);
    bool loaded = false;
    if (!entry.empty()) {
        InstallLibraryReports(entry, LibraryDir, Shell().ReportsDir);
        if (CopyLibraryEntry(entry, address, factory, Trim(ControllerName), typeCode,
                             Shell().ModulesDir) &&
            LinkConfig.SaveToFile(ChangeFileExt(entry, ".ini"))) {
            SavedQueue = entry;
            message = entry;
            loaded = true;
        }
    }
    ListReportDescriptors(Shell().ReportsDir, "", Forms, kListWithColumns);
    return loaded;
}

// Only the first entry found is offered. Returns "" when there is none or the user declines.
std::string LinkWindowModel::OfferedLibraryEntry(const std::string& identifier) {
    const std::vector<std::string> entries = FindLibraryEntries(identifier, LibraryDir);
    if (entries.empty() ||
        !CurrentPrompts().Confirm(kLibraryCaption,
                                  "Для данного модуля(" + identifier +
                                      ") обнаружены настроенные отчеты в библиотеке готовых "
                                      "отчетов. Загрузить?"))
        return "";
    return entries.front();
}

// Returns false without a status when there is no shown module, the network number does not parse,
// or no link is stored. Without anyLinkKind, it also returns false unless the stored link is Hayes
// or GSM. That kind check uses the link held before BuildReadLink rebuilds LinkConfig from the
// page. The level-2 password is asked only after the module is found; cancelling gives kStopText.
bool LinkWindowModel::ReadParameterFile(bool anyLinkKind) {
    Page.Status.clear();
    Page.StatusMaroon = false;
    RequestStop(false);
    ReadStop = false;
    const ModuleNode* module = ShownNode();
    const TCustomLink* stored = LinkConfig.Link();
    if (!module || !HexNumber(Page.NetworkNumber) || !stored ||
        (!anyLinkKind && stored->Type != ltHayes && stored->Type != ltGSM))
        return false;
    const std::string queueFile = ModuleBasePath(*module) + ".tsk";
    int address = 0;
    std::string message;
    if (!BuildReadLink(false, address, message)) {
        Page.Status = message;
        Page.StatusMaroon = true;
        return false;
    }
    Reading = true;
    FoundModule found;
    bool saved = false;
    if (OpenModuleLink(address, found, message)) {
        SetReadStatus("Выполняется считывание prm");
        Task_CL queue(0, Shell().DbPath, "", "", queueFile, Shell().AlgorithmList.get(), false);
        const auto password = CurrentPrompts().InputBox("Укажите пароль 2 уровня", "", "");
        std::vector<ParamItem> items;
        std::vector<ParamValue> values;
        if (password &&
            ReadParameterSet(address, queue, items, *password, ChunkHintOf(*LinkConfig.Link()),
                             false, 2, message, values)) {
            // The parameter set is saved using the queue path without its extension, and the
            // failure message names that path with ".prm".
            saved = SaveParameterSet(items, values, ChangeFileExt(queueFile, ""));
            message = saved ? "PRM сохранен на диске"
                            : "Не удалось записать файл " + ChangeFileExt(queueFile, ".prm");
        } else if (!password) {
            message = kStopText;
        }
        // Runs after every attempt that reached the module, whether the read succeeded, failed, or
        // the password was cancelled.
        FreeParameterSet(items, values);
    }
    RequestStop(false);
    Disconnect();
    Reading = false;
    Page.Status = message;
    Page.StatusMaroon = !saved;
    return saved;
}
