// The link window's flash page: scanning a directory for modules, saving a found module, and
// rebuilding an existing module's task queue from its recorder directory.
#include <algorithm>

#include "model/binary/le_fields.h"
#include "model/flash/removable_drives.h"
#include "model/flash/restore_queue.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/staged_directory.h"
#include "reports/hex_values.h"
#include "reports/library_copy.h"
#include "reports/module_dirs.h"
#include "reports/report_keys.h"
#include "screens/link/link_window_model.h"
#include "screens/link/module_files.h"
#include "screens/link/number_text.h"
#include "shell/program_state.h"
#include "shell/settings_keys.h"

namespace {
constexpr int kFlashNetworkNumber = 1;  // Setn "01" of a module built from archive files
}  // namespace

void LinkWindowModel::StoreFlashDir(const std::string& dir) {
    if (!DirectoryExists(dir))
        return;
    Shell().FlashDiskDir = dir;
    if (Shell().SettingsFileName.empty())
        return;
    IniFile settings(Shell().SettingsFileName);
    settings.WriteString(kSectionCommon, kKeyFlashDiskDir, dir);
    settings.Save();
}

void LinkWindowModel::ScanFlashDirectory(const std::string& dir) {
    // Selection and progress are cleared before the scan; the callback adds each step to
    // FlashProgress and lets the view redraw through OnReadingStep.
    FlashSelected = -1;
    FlashProgress = 0;
    const FlashScan scan = ReadFlashDirectory(dir, ModuleTypes, [this](int step) {
        FlashProgress += step;
        if (OnReadingStep)
            OnReadingStep();
    });
    // The new results replace the old ones. The first module is selected when any was found;
    // otherwise the selection stays -1.
    FlashModules = scan.Modules;
    FlashDamaged = scan.Damaged;
    if (!FlashModules.empty())
        FlashSelected = 0;
    FlashProgress = 0;
}

bool LinkWindowModel::SaveFoundFlashModule() {
    // An out-of-range selection returns false without touching Label16.
    if (FlashSelected < 0 || FlashSelected >= static_cast<int>(FlashModules.size()))
        return false;
    const FlashModule module = FlashModules[static_cast<size_t>(FlashSelected)];
    // The module's Path is an archive file, so isNew is true; the type passed is the module number
    // in four hex digits.
    return SaveFlashModule(module.Path, module.Name, true, module.SeriesId, Hex4(module.Number));
}

bool LinkWindowModel::RebuildFromFlash() {
    Label16.clear();
    Focus = LinkField::None;
    std::vector<std::string> drives;
    std::string found;
    // Only the first failing check sets the message and focus. FindOnRemovableDrives runs only
    // when the directory and factory number are both given.
    if (Trim(FlashDir).empty()) {
        Label16 = "Не указан путь к каталогу с данными на flash-диске";
        Focus = LinkField::FlashDir;
    } else if (!HexNumber(FactoryNumber)) {
        Label16 = "Не указан заводской номер модуля";
        Focus = LinkField::FactoryNumber;
    } else if ((found = FindOnRemovableDrives(FlashDir, drives)).empty()) {
        Label16 = "Указанный путь к каталогу с данными на flash-диске не существует";
        Focus = LinkField::FlashDir;
    }
    if (!Label16.empty())
        return false;
    FlashDir = found;
    const size_t slash = TypeText.find(" /");
    // The type text is cut after the space before " /", and that space is kept: "X / Y" gives "X
    // ".
    const std::string type = slash == std::string::npos ? TypeText : TypeText.substr(0, slash + 1);
    // A rebuild passes series id 0, so no library is offered.
    if (!SaveFlashModule(found, FactoryNumber, false, 0, type))
        return false;
    Label16 = "Выполнено";
    return true;
}

bool LinkWindowModel::SaveFlashModule(const std::string& source, const std::string& factory,
                                      bool isNew, uint32_t seriesId, const std::string& type) {
    Label16.clear();
    std::string dirName;
    // PrepareModuleFiles supplies dirName, which names both the staged directory and the queue
    // file.
    if (!PrepareModuleFiles(Shell().ModulesDir, factory, type, dirName, isNew, false))
        return false;
    const std::string name = Utf8ToSys(Trim(ControllerName));
    // For a new module, the recorder directory is the folder of the archive file without its
    // trailing delimiter; for a rebuild, it is the source directory as given.
    const std::string recorderDir =
        isNew ? ExcludeTrailingPathDelimiter(ExtractFilePath(source)) : source;
    // The module's files are written in a stage and put in place together, so that a killed
    // run leaves the module as it was or as it is meant to be.
    StagedDirectory stage(Shell().ModulesDir, dirName);
    if (!stage.Ok()) {
        Label16 = "Не удалось записать файл " + JoinPath(stage.Target(), dirName + ".tsk");
        return false;
    }
    // A new module restores its queue from one archive file and a rebuild restores it from the
    // whole directory. Both write into the stage root.
    const RestoreQueueResult restored =
        isNew ? RestoreQueueFromFile(source, Shell().DbPath, stage.Root(), name, dirName, dirName)
              : RestoreQueueFromDir(source, Shell().DbPath, stage.Root(), name, dirName, dirName);
    // Any code other than -1 is a failure. The error prompt appears only when there is a message,
    // while Label16 always takes the message, even an empty one.
    if (restored.Code != -1) {
        RemoveEmptyModuleDir(Shell().ModulesDir, factory, type);
        if (!restored.Message.empty())
            CurrentPrompts().Message("Velorm", SysToUtf8(restored.Message), PromptIcon::Error);
        Label16 = SysToUtf8(restored.Message);
        return false;
    }
    const std::string staged = restored.SavedPath;
    // saved is the path the queue will have once the stage is committed: the target directory plus
    // the staged file name.
    const std::string saved = JoinPath(stage.Target(), ExtractFileName(staged));
    // ".TSK" is searched for anywhere in the upper-cased path. Only then is the companion .ini
    // written next to the staged queue and a library offered.
    if (UpperCase(saved).find(".TSK") != std::string::npos) {
        if (!WriteCommon(ChangeFileExt(staged, ".ini"), kSourceFlash, Trim(factory),
                         kFlashNetworkNumber, recorderDir, CommonKeys::Keep)) {
            Label16 = "Не удалось записать файл " + ChangeFileExt(saved, ".ini");
            return false;
        }
        // Series id 0 marks the old file layout, which has no library to offer.
        if (seriesId != 0)
            OfferLibraryForSeries(seriesId, ExtractFilePath(staged));
    }
    if (!stage.Commit()) {
        Label16 = "Не удалось записать файл " + saved;
        return false;
    }
    // SavedQueue and the module list are set only after a successful commit, so they always name
    // the final path.
    SavedQueue = saved;
    FillModuleList(saved);
    return true;
}

bool LinkWindowModel::OfferLibraryForSeries(uint32_t seriesId, const std::string& moduleDir) {
    const std::string hex = HexDigits(seriesId, 1);
    // The identifier has at least four hex digits; for example, hex "2A" becomes "002A", while
    // longer values are kept as they are.
    const std::string identifier = hex.size() < 4 ? std::string(4 - hex.size(), '0') + hex : hex;
    const std::string entry = OfferedLibraryEntry(identifier);
    if (!entry.empty()) {
        InstallLibraryReports(entry, LibraryDir, Shell().ReportsDir);
        CopyModuleReports(entry, moduleDir);
        // The configuration file is named after the module directory's last component; for
        // example, "M/0012/" gives "M/0012/0012.ini".
        const std::string base =
            JoinPath(moduleDir, ExtractFileName(ExcludeTrailingPathDelimiter(moduleDir)));
        LinkConfig.SaveToFile(base + ".ini");
    }
    // The report list is refreshed whether or not a library was offered.
    ListReportDescriptors(Shell().ReportsDir, "", Forms, kListWithColumns);
    return !entry.empty();
}

void LinkWindowModel::ChooseFlashSource(int source) {
    FlashSource = source;
    FlashModules.clear();
    FlashDamaged.clear();
    FlashSelected = -1;
    // Source 0 means a removable drive. The drive, if one is chosen, is scanned again, but
    // ChooseFlashDrive scans only in New mode.
    if (source == 0) {
        FlashDir.clear();
        FlashCaption = "Укажите путь, на который подключен Flash-диск";
        if (!FlashDrive.empty())
            ChooseFlashDrive(FlashDrive);
        return;
    }
    FlashCaption = "Укажите путь к каталогу с данными";
    // The remembered directory is restored only while it still exists.
    FlashDir = DirectoryExists(Shell().FlashDiskDir) ? Shell().FlashDiskDir : "";
}

void LinkWindowModel::RefreshFlashDrives() {
    const std::string previous = FlashDrive;
    FlashModules.clear();
    FlashSelected = -1;
    const bool single = ListRemovableDrives(FlashDrives) == 0;
    // The first listed drive is taken only when ListRemovableDrives returns 0; otherwise the
    // previous drive is kept if it is still listed.
    FlashDrive = single ? FlashDrives.front() : "";
    if (FlashDrive.empty() &&
        std::find(FlashDrives.begin(), FlashDrives.end(), previous) != FlashDrives.end())
        FlashDrive = previous;
}

void LinkWindowModel::ChooseFlashDrive(const std::string& drive) {
    FlashDrive = drive;
    if (!drive.empty() && ModeSet == ReadModeSet::New)
        ScanFlashDirectory(drive);
}
