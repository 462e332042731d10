// Everything the link window shows and decides, without the toolkit: the module list, the
// module header, the read-mode choice, the link-settings page, the status texts and the
// operations on whole modules. The window only shows this state and forwards the user's actions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "comm/device/device_link.h"
#include "comm/device/find_module.h"
#include "comm/link/configuration.h"
#include "reports/library_dir.h"
#include "reports/report_tree.h"
#include "screens/link/flash_modules.h"
#include "screens/link/link_page.h"
#include "screens/link/link_settings.h"
#include "screens/link/module_recycle.h"
#include "screens/link/module_tree.h"
#include "screens/link/report_page.h"

// The caption of the question whether a new module takes the report library's reports.
inline constexpr const char* kLibraryCaption = "Загрузить отчеты из библиотеки отчетов";

// The two item sets of the read-mode choice.
enum class ReadModeSet { Existing, New };
struct ReadModeItems {
    std::string Caption;
    std::vector<std::string> Items;
    int Columns = 2;
    int Height = 0;
};
ReadModeItems ReadModeItemsOf(ReadModeSet set);

// Items of the read-mode choice, and the pages of the page control under it.
enum ReadMode { rmController = 0, rmRecorder = 1, rmFromFile = 2 };
enum class WindowPage { General, Reports };

inline constexpr const char* kWindowCaption = "Velorm - Связь отчета с модулем";
inline constexpr const char* kSaveChangesCaption = "Сохранить изменения";
inline constexpr const char* kConnectCaption = "Установить связь с модулем";
// What a new module's link page asks the user to do.
inline constexpr const char* kNewModuleHint =
    "Введите название контроллера, выберите вид связи с контроллером и нажмите кнопку "
    "«Установить связь с модулем»";

class LinkWindowModel {
  public:
    // The state of a window just created: the link page reset, the new-module choice.
    LinkWindowModel();

    // Every time the window is shown: the port list (the first entry selected; "COM1" when
    // there is none), the module types of the database, the report forms, the module list
    // (honouring a reopen request of the report view window) and the restore menu.
    void Activate(const std::vector<std::string>& ports);

    // Rebuilds the module list and selects the module holding selectPath (or the reopen
    // request, or the first module); without modules the form for a new module is shown.
    void FillModuleList(const std::string& selectPath);
    // Focuses a node of the module tree: shows its module and the page that fits the node.
    void SelectModuleNode(const ModuleNodeRef& ref, bool reload);
    // The form for a new module.
    void NewModuleForm();
    // The read-mode choice; for a new module it also chooses the page below it.
    void ChooseReadMode(int index);

    // Saves the focused module (name, factory number, network number, link settings, task
    // queue and Common section); moves it when its factory number changed. False with the
    // message in Label11 (or Label16) and the focus named when something is missing.
    bool SaveModule();
    // "Сохранить изменения": saves, reloads the list and focuses the same node again.
    void SaveChanges();
    // "Добавить": saves the focused module, then shows the form for a new module.
    void AddModule();
    // "Отменить": shows the focused module's stored settings again.
    void CancelChanges() { SelectModuleNode(Focused, true); }
    // "Копировать": copies the focused module and selects the copy.
    void CopyFocusedModule();
    // "Удалить модуль": asks, then moves the module into LastDir. False when not deleted.
    bool DeleteFocusedModule();
    // An item of the restore menu.
    void RestoreDeletedModule(const std::string& dirName);
    // ".tsk": copies the focused module's task queue where the user chooses.
    bool ExportQueueFile(const std::string& settingsFile);
    // "Сохранить" of the page "Загрузить очередь задач с диска". Returns the state (0 done;
    // kDamagedQueueState with the reader's message in Label15 when the file could not be read
    // whole and AcceptDamagedQueue is false).
    int ModuleFromQueueFile(bool askOverwrite);
    static constexpr int kDamagedQueueState = 8;

    // "Тест связи" (mode 0), "Перечитать оч. задач  из модуля" (1) and "Установить связь с
    // модулем" (2: the library's reports are offered first): connects, finds the module at the
    // network number and reads and saves its task queue. True when the test passed or the
    // module was saved; Label11 holds the outcome.
    bool ConnectAndRead(bool isNew, int mode);
    // Offers the report library's reports for the controller's task-queue identifier; true
    // (message = the new module's task-queue file) when the user took them.
    bool OfferLibraryForController(int address, int factory, int typeCode, std::string& message);
    // Reads the shown module's parameter set at access level 2 (the password is asked for)
    // into <module dir>/<dir name>.prm; only over a modem link unless anyLinkKind.
    bool ReadParameterFile(bool anyLinkKind);

    // The flash page: StoreFlashDir remembers an existing directory as FlashDiskDir (and in
    // the settings file); ScanFlashDirectory lists the modules and damaged files under a
    // directory; SaveFoundFlashModule is "Сохранить" for the chosen module; RebuildFromFlash
    // is "Перезагрузить оч. задач с Flash" of an existing module.
    void StoreFlashDir(const std::string& dir);
    void ScanFlashDirectory(const std::string& dir);
    bool SaveFoundFlashModule();
    bool RebuildFromFlash();
    // Builds the queue of the module with that factory number and type from archive files (a
    // file of a new module, or an existing module's recorder directory) and saves the module
    // with VS 1 and Setn "01"; a module with a series number is offered the library's reports.
    bool SaveFlashModule(const std::string& source, const std::string& factory, bool isNew,
                         uint32_t seriesId, const std::string& type);
    bool OfferLibraryForSeries(uint32_t seriesId, const std::string& moduleDir);
    // The source choice of a new module's flash page: 0 the removable drives (the chosen one
    // scanned at once), 1 a directory on the hard disk (FlashDiskDir when it exists). Both
    // empty the module list and the damaged files.
    void ChooseFlashSource(int source);
    // Lists the removable drives again; the only one, or the one chosen before, stays chosen.
    void RefreshFlashDrives();
    // Chooses a drive of the list and scans its root.
    void ChooseFlashDrive(const std::string& drive);

    void RememberSelection();
    ModuleNodeRef FindRememberedNode() const;

    // The page "Отчеты" (link_window_reports.cpp). Focus moves to the form node `form` of
    // Forms (tab: the section page of a section node, -1 to keep the page on show); with
    // unsaved changes of another form the save question is asked first.
    void ShowReportForModule(int form, int tab);
    // Whether the focus may move in the module tree; with unsaved changes of the report the
    // refusal is shown and false returned.
    bool ReportAllowsModuleMove();
    // With unsaved changes of the report: the save question, and saving on Yes. Closing the
    // window and moving in the form tree ask it.
    void AskSaveReport();
    // "Сохранить отчет": saves without a question, reloads the module list and focuses the
    // same node again. False when nothing was saved.
    bool SaveReportClick();
    // "Отменить" of the report: the form on show read again from its files.
    void CancelReportClick();
    // "Удалить отчет": asks, moves the module report file of the form on show into LastDir and
    // reloads the module list. False when nothing was deleted.
    bool DeleteReportClick();
    // The same for a module report file of the module on show named in a popup of a tree.
    bool DeleteReportFile(const std::string& file, const std::string& reportName);
    // An item of the report restore menu.
    void RestoreReportClick(const DeletedReport& item);
    // The module report file of the module for the form at formPath; "" when it has none.
    static std::string FindModuleReportFile(const ModuleNode& module, const std::string& formPath);

    // The module node on show, or nullptr.
    const ModuleNode* ShownNode() const;

    // State shown by the window.
    ModuleList List;
    ModuleNodeRef Focused;
    int ShownModule = -1;  // the module tree's Tag
    std::vector<std::string> ModuleTypes;
    TConfiguration LinkConfig;
    LinkPage Page;

    std::string ControllerName;  // "Название контроллера"
    std::string FactoryNumber;   // "Заводской номер"
    std::string TypeText;        // "Тип модуля  "
    ReadModeSet ModeSet = ReadModeSet::New;
    ReadModeItems Modes;
    int Mode = rmFromFile;  // RadioGroup1
    std::string FlashDir;   // the recorder directory of the flash page
    std::string QueueFile;  // the file edit of "Загрузить очередь задач с диска"
    std::string QueueFileDir;
    // Whether ModuleFromQueueFile saves a module from a queue file that could not be read whole
    // (after the user was warned); otherwise it refuses with the reader's message.
    bool AcceptDamagedQueue = false;
    std::string Label15;
    std::string Label16;
    LinkField Focus = LinkField::None;

    WindowPage Page1 = WindowPage::General;  // PC1
    bool ReportsPageAvailable = false;
    bool ModuleButtonsShown = false;  // "Удалить модуль" and "Копировать"
    ReportTree Forms;                 // report forms; Present marks those set up for the module
    std::vector<DeletedModule> RestoreMenu;
    ReportPage Reports;  // the page "Отчеты"

    // Reading from a controller.
    bool ReadStop = false;  // "Прервать подключение"
    bool Reading = false;
    bool StatusGreen = false;  // Label11 green: the link test passed
    int Progress = 0;          // ProgressBar1, 0 .. kProgressMax - 1
    static constexpr int kProgressMax = 100;
    ComPortMap Ports;         // the device of each COMn
    LogCallback ExchangeLog;  // the exchange log while "Сохранить лог" is checked
    std::function<void()> OnReadingStep;    // the window shows the state anew
    std::vector<std::string> DroppedLines;  // why the tasks read were dropped
    std::string LibraryDir = ReportLibraryDir();
    std::string SavedQueue;  // the task-queue file the last reading saved
    // Flash page.
    std::vector<FlashModule> FlashModules;  // Vst2
    std::vector<std::string> FlashDamaged;  // MemoErr
    int FlashSelected = -1;
    int FlashProgress = 0;                 // ProgressBar2
    int FlashSource = 0;                   // RadioButton1 / RadioButton2
    std::vector<std::string> FlashDrives;  // ComboBox8
    std::string FlashDrive;
    std::string FlashCaption;  // the caption above the drive list or directory

    std::string RememberedModuleDir;
    std::string RememberedReportStem;

  private:
    void SetReadStatus(const std::string& text);
    void StepProgress();
    bool BuildReadLink(bool needName, int& address, std::string& message);
    bool OpenModuleLink(int address, FoundModule& found, std::string& message);
    // The first library entry for the identifier when the user takes the library's reports.
    std::string OfferedLibraryEntry(const std::string& identifier);
    bool ReadModuleQueue(const ModuleNode* own, int address, const FoundModule& found,
                         std::string& message);
    void ShowModuleHeader(const ModuleNode& module);
    void SetReadModeItems(ReadModeSet set);
    void MarkForms(const ModuleNode& module, const std::string& reportStem);
    void RebuildModuleRestoreMenu();
    void SetSaveMessage(const std::string& message);
    void ShowReportPageFor(const ModuleNode& module);
    bool SaveReport(bool ask);
    bool askingToSave_ = false;
};
