// Writes the demo report forms and the demo module with its queue, link and report files.
#include "demo/demo_reports.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "comm/link/configuration.h"
#include "model/algorithms/spis_alg.h"
#include "model/configdb/config_db.h"
#include "model/flash/restore_queue.h"
#include "model/queue/task_cl.h"
#include "platform/codepage.h"
#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/hex_values.h"
#include "reports/option_triple.h"
#include "reports/report_keys.h"
#include "reports/report_numbers.h"
#include "reports/report_tree.h"
#include "reports/text_sections.h"
#include "screens/link/report_assignment.h"

namespace {

constexpr uint16_t kModuleNumber = 0x07A1;
constexpr uint16_t kFactoryNumber = 0x1234;
constexpr uint8_t kNetworkNumber = 0x01;
constexpr uint16_t kControllerFactoryNumber = 0x5678;
constexpr uint8_t kControllerNetworkNumber = 0x05;
// The names the two demo controllers carry in their task queues, as a heat network names its
// metering points.
constexpr const char* kFlashModuleName = "ТК-12 ул. Садовая, 12";
constexpr const char* kFlashModuleAddress = "ул. Садовая, 12";
constexpr const char* kControllerName = "ЦТП-4 ул. Лесная, 5";
constexpr const char* kControllerAddress = "ул. Лесная, 5";
constexpr uint16_t kServiceAlg = 0x01A4;  // queue identifier, task names, metering point name
constexpr uint16_t kQueueIdParam = 1;
constexpr uint16_t kPointNameParam = 3;
// Far more than any task queue needs; the demo reads only the queue it has just written.
constexpr uint64_t kMaxQueueBytes = 16 << 20;

struct DemoColumn {
    int Id;
    const char* Title;
    const char* Format;
    const char* Summary;
    uint16_t Block;  // the archive parameter the module assigns to it
};

struct DemoForm {
    int Number;
    const char* Name;
    const char* Title;
    const char* DateFormat;
    std::vector<DemoColumn> Columns;
    int Kind;  // the archive kind the form is for: 0 hourly, 1 daily
};

const DemoColumn kEnergy{1, "Q, Гкал", "%1.3f", kSummarySum, 0x0101};
const DemoColumn kMass{2, "M, т", "%1.2f", kSummarySum, 0x0102};
const DemoColumn kSupply{3, "T1, °C", "%1.1f", kSummaryAverage, 0x0103};
const DemoColumn kReturn{4, "T2, °C", "%1.1f", kSummaryAverage, 0x0104};

const std::vector<DemoForm>& DemoForms() {
    static const std::vector<DemoForm> forms = {
        {1,
         "Часовая ведомость",
         "Ведомость учета тепловой энергии за час",
         "DD.MM.YY hh:nn",
         {kEnergy, kSupply, kReturn},
         0},
        {2,
         "Суточная ведомость",
         "Ведомость учета тепловой энергии за сутки",
         "DD.MM.YYYY hh",
         {kEnergy, kMass, kSupply, kReturn},
         1},
    };
    return forms;
}

constexpr const char* kConsumerLine = "Потребитель: ООО \"Тепловые сети\"";
constexpr const char* kMeterLine = "Теплосчетчик: Zemra-107";
constexpr const char* kFooterText =
    "Ответственный за учет: ____________________\r\n"
    "Представитель теплоснабжающей организации: ____________________";

bool Fail(const std::string& text, std::string& error) {
    error = text;
    return false;
}

bool SaveIni(IniFile& ini, std::string& error) {
    return ini.Save() || Fail("cannot write " + ini.FileName(), error);
}

bool WriteDescriptor(const DemoForm& form, const std::string& path, std::string& error) {
    IniFile ini(path);
    EraseAllSections(ini);
    ini.WriteString(kSecReport, kKeyName, form.Name);
    ini.WriteString(kSecReport, kKeyTitle, form.Title);
    ini.WriteString(kSecReport, kKeySummary, "Итого");
    ini.WriteString(kSecReport, kKeyDateFormat, form.DateFormat);
    ini.WriteInteger(kSecReport, kKeyColumns, static_cast<long long>(form.Columns.size()));
    WriteTextSection(ini, std::string(kConsumerLine) + "\r\n" + kMeterLine, kSecHeader);
    WriteTextSection(ini, kFooterText, kSecFooter);
    for (size_t i = 0; i < form.Columns.size(); ++i) {
        const DemoColumn& c = form.Columns[i];
        const std::string section = ColumnSection(static_cast<int>(i));
        ini.WriteInteger(section, kKeyId, c.Id);
        ini.WriteString(section, kKeyTitle, c.Title);
        ini.WriteString(section, kKeyFormat, c.Format);
        ini.WriteString(section, kKeySummary, c.Summary);
    }
    return SaveIni(ini, error);
}

// The look of a signed blank: a centred bold title and table header, a bold summary row in a
// bold frame, the date column wide enough for its labels, values right-aligned.
void WriteDemoAppearance(IniFile& ini, const DemoForm& form) {
    WriteOptionTriple(ini, "TitleOpt", {taCenter, kStyleBold, flNormal});
    WriteOptionTriple(ini, "TabHeadOpt", {taCenter, kStyleBold, flNormal});
    WriteOptionTriple(ini, "SummaryOpt", {taLeft, kStyleBold, flBold});
    ini.WriteInteger(ColumnIdSection(kDateColumnId), kKeyColWidth, 120);
    for (const DemoColumn& c : form.Columns) {
        ini.WriteInteger(ColumnIdSection(c.Id), kKeyColWidth, 80);
        WriteOptionTriple(ini, ColumnIdSection(c.Id), {taRight, 0, flNormal});
    }
}

// The link the controller would be read over when its source is switched to the line: an
// RS-232 port at 9600 baud with checksummed FT1.2 frames.
std::unique_ptr<TCustomLink> DemoLink() {
    auto link = std::make_unique<TRS232Link>();
    link->NNum = kNetworkNumber;
    link->Repeats = 3;
    link->Timeout = 3;  // seconds, as a line at 9600 baud needs
    link->Protocol = epFT12CRC;
    link->COM = 1;
    link->Speed = 9600;
    link->StopBits = sb10;
    return link;
}

// The controller module's link: UDP to the simulator on this computer, modules addressed
// directly.
std::unique_ptr<TCustomLink> DemoUdpLink(int port) {
    auto link = std::make_unique<TUDPLink>(0);
    link->NNum = -1;
    link->NNum_dopAdapt = -1;
    link->Sposob = 1;  // the controller is addressed directly, as the link page shows it
    link->Repeats = 2;
    link->Timeout = 1;
    link->Protocol = epFT12;
    link->IP = "127.0.0.1";
    link->Port = port;
    return link;
}

// The Common section of a module link file: data source, factory and network numbers and,
// for the flash source, the flash directory; then the Link section.
struct DemoLinkFile {
    int Source = kSourceFlash;
    uint16_t Factory = 0;
    uint8_t Network = 0;
    std::string FlashDir;
    std::unique_ptr<TCustomLink> Link;
};

bool WriteLinkFile(const std::string& path, DemoLinkFile file, std::string& error) {
    IniFile ini(path);
    ini.EraseSection(kSecCommon);
    ini.WriteInteger(kSecCommon, kKeyVS, file.Source);
    ini.WriteString(kSecCommon, kKeyZn, HexDigits(file.Factory, 4));
    ini.WriteString(kSecCommon, kKeySetn, HexDigits(file.Network, 2));
    if (!file.FlashDir.empty())
        ini.WriteString(kSecCommon, kKeyWayFlash, file.FlashDir);
    if (!SaveIni(ini, error))
        return false;
    TConfiguration configuration;
    configuration.SetLink(std::move(file.Link));
    return configuration.SaveToFile(path) || Fail("cannot write " + path, error);
}

// Points the configuration database object at the demo database while it lives, and gives
// it back as it was: closed, or open on its previous path.
class DemoDbScope {
  public:
    explicit DemoDbScope(const std::string& dbDir)
        : previous_(ConfigDbExists() && ConfigDb().DbOpened() ? ConfigDb().DbPath() : "") {
        ConfigDb().OpenPath(dbDir);
    }
    ~DemoDbScope() {
        if (previous_.empty())
            DestroyConfigDb();
        else
            ConfigDb().OpenPath(previous_);
    }
    DemoDbScope(const DemoDbScope&) = delete;
    DemoDbScope& operator=(const DemoDbScope&) = delete;

  private:
    std::string previous_;
};

// Links the form to the module as the link window's report page does: every column gets the
// parameter the demo meant for it in the form's archive kind, and the module report file is saved
// by the page's own routine over the demo's appearance settings. The module has its own table
// header, which names its metering point's address. A module without tasks of that kind gets no
// file; path is then left empty.
bool LinkForm(const DemoForm& form, const Task_CL& queue, const ReportTree& forms,
              const std::string& moduleDir, const std::string& address, std::string& path,
              std::string& error) {
    path.clear();
    const auto node = std::find_if(forms.Nodes.begin(), forms.Nodes.end(), [&](const auto& n) {
        return ExtractFileName(n.Data.Path) == ReportFileName(form.Number);
    });
    if (node == forms.Nodes.end())
        return Fail("no report form " + ReportFileName(form.Number), error);
    ReportAssignment report = LoadReportAssignment(&queue, *node, "");
    KindNode* kind = FindKind(report.Columns, form.Kind);
    if (!kind)
        return true;
    for (size_t i = 0; i < kind->Rows.size() && i < form.Columns.size(); ++i)
        AssignNumber(&queue, *kind, i, form.Columns[i].Block);
    if (!kind->Defined)
        return true;
    report.Own[tpHeader] = true;
    report.Header = {kConsumerLine, "Адрес узла учета: " + address, kMeterLine};
    const std::string reportsDir = JoinPath(moduleDir, "Reports");
    IniFile appearance(ModuleReportFileOf(reportsDir, node->Data.Path));
    EraseAllSections(appearance);
    WriteDemoAppearance(appearance, form);
    if (!SaveIni(appearance, error) || !SaveModuleReport(report, reportsDir, error))
        return false;
    path = appearance.FileName();
    return true;
}

// Links the forms of the archive kinds up to lastKind to the module at address whose task queue
// is at queuePath; paths collects the module report files when given, hourly (when given) gets the
// module's hourly archive parameters with their depths.
bool LinkForms(const std::string& dbDir, const std::string& reportsDir,
               const std::string& moduleDir, const std::string& queuePath,
               const std::string& address, int lastKind, std::vector<std::string>* paths,
               std::map<int, int>* hourly, std::string& error) {
    DemoDbScope db(dbDir);
    TSpisAlg library;
    const Task_CL queue(kModuleNumber, dbDir, "", "", queuePath, &library, false);
    ReportTree forms;
    ListReportDescriptors(reportsDir, "", forms, kListWithColumns);
    for (const DemoForm& form : DemoForms()) {
        std::string path;
        if (form.Kind > lastKind)
            continue;
        if (!LinkForm(form, queue, forms, moduleDir, address, path, error))
            return false;
        if (paths && !path.empty())
            paths->push_back(path);
    }
    if (hourly)
        for (const OfferedParam& param : OfferedParams(&queue, 0))
            (*hourly)[param.Number] = param.ItemCount;
    return true;
}

// Adds the enabled service task that lets the controller report its queue identifier (F028h)
// and names the metering point; saving then gives the queue its identifier.
bool AddServiceTask(Task_CL& queue, const std::string& pointName) {
    const Task_CL::AddedTask added = queue.AddTask(kServiceAlg, 0x03);
    TParam* task = queue.TaskAt(added.Position);
    if (!task)
        return false;
    task->ResetFromAlgorithm();
    task->SetValue1(task->FindEntry(kQueueIdParam), 0xF028);
    task->SetText(Utf8ToSys(pointName), task->FindEntry(kPointNameParam));
    return true;
}

bool WriteModule(const std::string& dbDir, const std::string& reportsDir,
                 const std::string& flashDir, DemoReportsWritten& written, std::string& error) {
    const std::string base = HexDigits(kModuleNumber, 4) + "_" + HexDigits(kFactoryNumber, 4);
    {
        DemoDbScope db(dbDir);
        const RestoreQueueResult restored = RestoreQueueFromDir(
            flashDir, dbDir, written.ModuleDir, Utf8ToSys(kFlashModuleName), base, "");
        if (restored.Code != -1)
            return Fail("cannot build the demo task queue: " + SysToUtf8(restored.Message), error);
        written.QueuePath = restored.SavedPath;
        TSpisAlg library;
        Task_CL queue(kModuleNumber, dbDir, "", "", written.QueuePath, &library, false);
        if (!AddServiceTask(queue, kFlashModuleName) ||
            !queue.SaveToFile(written.QueuePath, false, true))
            return Fail("cannot write " + written.QueuePath, error);
    }
    written.LinkPath = JoinPath(written.ModuleDir, base + ".ini");
    if (!WriteLinkFile(written.LinkPath,
                       {kSourceFlash, kFactoryNumber, kNetworkNumber, flashDir, DemoLink()}, error))
        return false;
    return LinkForms(dbDir, reportsDir, written.ModuleDir, written.QueuePath, kFlashModuleAddress,
                     kReportKinds - 1, &written.ModuleReports, nullptr, error);
}

// The controller module: the flash module's task queue under its own factory number, a UDP
// link and report files assigning the hourly archive parameters.
bool WriteControllerModule(const std::string& dbDir, const std::string& reportsDir,
                           const std::string& modulesDir, const DemoReportsWritten& flash,
                           DemoControllerModule& module, std::string& error) {
    const std::string base =
        HexDigits(kModuleNumber, 4) + "_" + HexDigits(kControllerFactoryNumber, 4);
    module.ModuleDir = JoinPath(modulesDir, base);
    module.NetworkNumber = kControllerNetworkNumber;
    module.ModuleNumber = kModuleNumber;
    module.FactoryNumber = kControllerFactoryNumber;
    std::string message = module.ModuleDir;
    if (!CreateDirectoryPath(JoinPath(module.ModuleDir, "Reports"), message))
        return Fail(message, error);
    std::optional<std::vector<uint8_t>> queue = ReadWholeFile(flash.QueuePath, kMaxQueueBytes);
    if (!queue || queue->size() < TskHeaderSize)
        return Fail("cannot read " + flash.QueuePath, error);
    TskHeader header = DecodeTskHeader(queue->data());
    header.ModuleWord60 = kControllerFactoryNumber;
    header.QueueName = Utf8ToSys(kControllerName);
    EncodeTskHeader(header, queue->data());
    module.QueueId = IdFlagsValid(header.IdFlags) ? header.IdTable[0] : 0;
    const std::string queuePath = JoinPath(module.ModuleDir, base + ".tsk");
    if (!WriteFileAtomic(queuePath, queue->data(), queue->size()))
        return Fail("cannot write " + queuePath, error);
    module.LinkPath = JoinPath(module.ModuleDir, base + ".ini");
    if (!WriteLinkFile(module.LinkPath,
                       {kSourceLink, kControllerFactoryNumber, kControllerNetworkNumber, "",
                        DemoUdpLink(module.Port)},
                       error))
        return false;
    return LinkForms(dbDir, reportsDir, module.ModuleDir, queuePath, kControllerAddress, 0, nullptr,
                     &module.HourlyArchives, error);
}

}  // namespace

bool WriteDemoReports(const std::string& dbDir, const std::string& reportsDir,
                      const std::string& modulesDir, const std::string& flashDir,
                      int controllerPort, DemoReportsWritten& written, std::string& error) {
    written = DemoReportsWritten{};
    for (const DemoForm& form : DemoForms()) {
        const std::string path = JoinPath(reportsDir, ReportFileName(form.Number));
        if (!WriteDescriptor(form, path, error))
            return false;
        written.Descriptors.push_back(path);
    }
    written.ModuleDir =
        JoinPath(modulesDir, HexDigits(kModuleNumber, 4) + "_" + HexDigits(kFactoryNumber, 4));
    std::string message = written.ModuleDir;
    if (!CreateDirectoryPath(JoinPath(written.ModuleDir, "Reports"), message))
        return Fail(message, error);
    if (!WriteModule(dbDir, reportsDir, flashDir, written, error))
        return false;
    written.Controller.Port = controllerPort;
    return WriteControllerModule(dbDir, reportsDir, modulesDir, written, written.Controller, error);
}
