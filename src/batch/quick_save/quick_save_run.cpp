// The quick-save run: link reuse between consecutive reports, the identity check of every
// controller, the table build and the PDF file of every ticked report.
#include "batch/quick_save/quick_save_run.h"

#include "comm/device/device_link.h"
#include "comm/device/find_module.h"
#include "comm/link/link_section.h"
#include "model/queue/task_cl.h"
#include "output/chart/chart_render.h"
#include "output/chart/chart_title.h"
#include "output/print/pdf_naming.h"
#include "output/print/report_blank_pdf.h"
#include "output/reading/controller_steps.h"
#include "output/reading/link_overrides.h"
#include "output/reading/module_files.h"
#include "output/reading/read_from_flash.h"
#include "output/reading/task_queue_id.h"
#include "output/table/build_table.h"
#include "output/table/result_codes.h"
#include "platform/codepage.h"
#include "platform/event_pump.h"
#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/hex_values.h"
#include "reports/report_keys.h"

namespace {

using LinkSectionValues = std::vector<std::pair<std::string, std::string>>;

LinkSectionValues LinkSection(const std::string& linkFile) {
    return IniFile(linkFile).ReadSectionValues(kLinkSection);
}

// FindModule in report mode: the module is told by its series and factory number.
constexpr int kReportMode = 1;

bool quickSaveStop = false;

// What the run keeps between reports.
struct RunState {
    RunState(const QuickSaveRequest& r, const QuickSaveEvents& e, Prompts& p, QuickSaveOutcome& o)
        : request(r), events(e), prompts(p), outcome(o) {}

    const QuickSaveRequest& request;
    const QuickSaveEvents& events;
    Prompts& prompts;
    QuickSaveOutcome& outcome;
    bool linkOpen = false;
    // The Link section of the module link file the last connection was tried with.
    LinkSectionValues lastLink;
    // The last report that got as far as its module's link file; the next one is compared
    // with it.
    bool hasPrevious = false;
    ReportPlace previous;
    // What the last module search gave: 0 when the module was found and its identifier
    // matched, else the status its reports take.
    int moduleStatus = 0;
    int address = 0;
    ControllerFacts facts;
};

void Status(const RunState& run, const std::string& text) {
    if (run.events.Status)
        run.events.Status(text);
}

LogCallback TraceOf(const RunState& run) {
    if (!run.events.Trace)
        return nullptr;
    return [&run](const std::string& text, int) { run.events.Trace(text); };
}

void CloseLink(RunState& run) {
    if (run.linkOpen)
        Disconnect();
    run.linkOpen = false;
}

// Link settings, connection and adapter check; 0 when the link is open.
int OpenLink(RunState& run, const std::string& linkFile, const std::string& label) {
    run.lastLink = LinkSection(linkFile);
    TConfiguration configuration;
    if (!configuration.TryLoadFromFile(linkFile) || !configuration.CheckIpSettings(run.prompts))
        return rrNoLinkSettings;
    Status(run, label + ": " + kConnectingText);
    TCustomLink& link = *configuration.Link();
    OverrideLinkTiming(link, run.request.TimeoutText, run.request.RepeatsText);
    std::string message;
    ++run.outcome.Connections;
    if (!Connect(link, link.NNum, message, -1, nullptr, TraceOf(run), run.request.Ports)) {
        Disconnect();
        return rrNoLink;
    }
    if (CheckAdapter(message) != 0) {
        Disconnect();
        return rrNoAdapter;
    }
    run.linkOpen = true;
    return 0;
}

// The module search, the controller's facts and the identifier check; the module's status.
int CheckModule(RunState& run, const std::string& moduleDir, const std::string& label) {
    if (!run.linkOpen)
        return rrNoLink;
    Status(run, label + ": " + kSearchingText);
    ++run.outcome.Searches;
    FoundModule found;
    if (FindModule(run.address, kReportMode, false, nullptr, -1, TraceOf(run), nullptr, found) != 0)
        return rrModuleNotFound;
    std::string message;
    run.facts = ControllerFacts{};
    if (ReadControllerFacts(run.address, run.facts, message) != 0)
        return rrNoLink;
    std::string deviceId = run.facts.QueueId;
    std::erase(deviceId, ' ');
    std::string stored;
    return CheckTaskQueueId(moduleDir, deviceId, stored) ? 0 : rrQueueIdMismatch;
}

// Reaches the report's module over its link, reusing the open link where the relation allows;
// 0 when the report may be built.
int ReachModule(RunState& run, NodeRelation relation, const std::string& moduleDir,
                const std::string& linkFile, const std::string& label) {
    run.address = ModuleAddress(linkFile);
    // Links are told apart by their display name alone; a module whose line settings differ
    // from those of the last link (another serial port under "Rs-485") gets a link of its own.
    if (relation != nrNewLink && LinkSection(linkFile) != run.lastLink)
        relation = nrNewLink;
    if (relation == nrNewLink || relation == nrNewAdapter) {
        CloseLink(run);
        run.moduleStatus = OpenLink(run, linkFile, label);
        if (run.moduleStatus != 0)
            return run.moduleStatus;
    }
    if (relation != nrSameModule)
        run.moduleStatus = CheckModule(run, moduleDir, label);
    else if (!run.linkOpen)
        return rrNoLink;
    // A report of the same module takes over what its module's search and check gave.
    return run.moduleStatus;
}

// The report's module over its link, reached or reused; 0 when the report may be built.
int ReachOverLink(RunState& run, NodeRelation relation, const std::string& moduleDir,
                  const std::string& label) {
    const std::string linkFile = FirstModuleFile(moduleDir, ".ini");
    if (linkFile.empty())
        return rrNoLinkSettings;
    const int status = ReachModule(run, relation, moduleDir, linkFile, label);
    if (StopRequested())
        CloseLink(run);
    if (status != 0)
        return status;
    return run.linkOpen ? 0 : rrNoLink;
}

// Reads the report's data into table, from the flash-disk directory or over the link; 0 when
// it may be saved, else the report's status. saving is the status line of the saving.
int ReadReport(RunState& run, NodeRelation relation, const ReportPlace& place,
               const std::string& label, const std::string& saving, ReportRecords& records,
               ReportTable& table) {
    const QuickSaveRequest& request = run.request;
    if (relation == nrFlash) {
        CloseLink(run);
        Status(run, saving);
        return ReadFromFlash(table, records, request.Start, request.End, nullptr).Code;
    }
    const int reached = ReachOverLink(run, relation, place.Module->Data.Path, label);
    if (reached != 0)
        return reached;
    Status(run, saving);
    return BuildReportTable(table, records, LinkTableSource(run.address, run.facts), request.Start,
                            request.End, nullptr)
        .Code;
}

// Writes the PDF file of a built table; the report's status.
int WriteReport(RunState& run, S_vstF& report, ReportRecords& records, const ReportTable& table,
                const std::string& label, uint16_t serial) {
    std::string error;
    if (!CreateDirectoryPath(run.request.Folder, error)) {
        report.Error = "Ошибка экспорта в PDF" + error;
        return 0;
    }
    const std::string path =
        QuickSavePdfPath(run.request.Folder, report.Name, label, serial, table);
    report.File = path;
    const std::string chartPath = run.request.Chart ? ChangeFileExt(path, ".png") : "";
    if (!run.request.Overwrite &&
        (FileExists(path) || (!chartPath.empty() && FileExists(chartPath))))
        return rrFileExists;
    if (!WriteReportBlankPdf(table, records, path, error)) {
        report.Error = "Ошибка экспорта в PDF: " + error;
        return 0;
    }
    const ChartLook look{1200, 600, ChartTitle(label, report.Name, table)};
    if (!chartPath.empty() &&
        !WriteTableChart(chartPath, table, ChartColumns(table), look, error)) {
        report.Error = "Ошибка записи графика: " + error;
        return 0;
    }
    ++run.outcome.Written;
    return rrSuccess;
}

bool HasKind(const std::string& moduleReport, int kind) {
    static const char* const kKeys[] = {kKeyTypeH, kKeyTypeD, kKeyTypeM};
    return kind >= 0 && kind < 3 &&
           IniFile(moduleReport).ReadInteger(kSecReport, kKeys[kind], 0) == 1;
}

void SaveOneReport(RunState& run, const ReportPlace& place) {
    S_vstF& report = place.Report->Data;
    const NodeRelation relation = CheckNodes(run.hasPrevious ? &run.previous : nullptr, place);
    report.Error = FormColumnLimitText(report.Path);
    if (!report.Error.empty()) {
        report.Status = rrNoColumns;
        return;
    }
    if (!HasKind(report.ModulePath, run.request.Kind)) {
        report.Status = rrKindNotSet;
        return;
    }
    const std::string& moduleDir = place.Module->Data.Path;
    const std::string queuePath = FirstModuleFile(moduleDir, ".tsk");
    if (queuePath.empty()) {
        report.Status = rrModuleNotFound;
        return;
    }
    const Task_CL queue(queuePath);
    const std::string label = SysToUtf8(queue.QueueName());
    run.previous = place;
    run.hasPrevious = true;

    ReportRecords records;
    records.RepI.ModuleDir = moduleDir;
    records.RepI.DescriptorPath = report.Path;
    records.RepI.ModuleReportPath = report.ModulePath;
    records.RepI.ArchiveKind = run.request.Kind;
    ReportTable table;
    const std::string saving = kSavingText + report.Name + " - " + label + " (" +
                               HexDigits(queue.Header().ModuleNumber, 4) + ")";
    int read = ReadReport(run, relation, place, label, saving, records, table);
    // A period shorter than one hour, day or month has no row to save.
    if (read == 0 && table.RowCount() < 3)
        read = rrNoArchives;
    if (read != 0) {
        report.Status = read;
        return;
    }
    report.Status = WriteReport(run, report, records, table, label, queue.Header().ModuleWord60);
}

std::vector<ReportPlace> TickedReports(QuickSaveTree& tree) {
    std::vector<ReportPlace> places;
    for (QuickSaveNode& link : tree)
        for (QuickSaveNode& adapter : link.Children)
            for (QuickSaveNode& module : adapter.Children)
                for (QuickSaveNode& report : module.Children)
                    if (report.Data.Checked)
                        places.push_back({&link, &adapter, &module, &report});
    return places;
}

QuickSaveRefusal Refusal(size_t ticked, const QuickSaveRequest& request) {
    if (ticked == 0)
        return qrNoReport;
    if (Trim(request.Folder).empty())
        return qrNoFolder;
    return request.End <= request.Start ? qrBadPeriod : qrNone;
}

}  // namespace

NodeRelation CheckNodes(const ReportPlace* previous, const ReportPlace& current) {
    if (current.Link->Data.SortKey == kFlashSortKey)
        return nrFlash;
    if (!previous || previous->Link != current.Link)
        return nrNewLink;
    if (previous->Adapter != current.Adapter)
        return nrNewAdapter;
    return previous->Module != current.Module ? nrNewModule : nrSameModule;
}

std::string QuickSavePdfPath(const std::string& folder, const std::string& reportName,
                             const std::string& moduleLabel, uint16_t serial,
                             const ReportTable& table) {
    return JoinPath(folder, FileNamePiece(reportName) + " " +
                                GeneratePdfName(table, moduleLabel, serial).value_or(".pdf"));
}

QuickSaveOutcome RunQuickSave(QuickSaveTree& tree, const QuickSaveRequest& request,
                              const QuickSaveEvents& events, Prompts& prompts) {
    QuickSaveOutcome outcome;
    for (QuickSaveNode* report : ReportNodes(tree)) {
        report->Data.Status = 0;
        report->Data.Error.clear();
        report->Data.File.clear();
    }
    RequestStop(false);
    quickSaveStop = false;
    const std::vector<ReportPlace> places = TickedReports(tree);
    outcome.Reports = static_cast<int>(places.size());
    RunState run(request, events, prompts, outcome);
    Status(run, "");
    static const char* const kRefusalTexts[] = {"", kNoReportText, kNoFolderText, kBadPeriodText};
    outcome.Refusal = Refusal(places.size(), request);
    if (outcome.Refusal != qrNone) {
        Status(run, kRefusalTexts[outcome.Refusal]);
        return outcome;
    }
    if (events.Started)
        events.Started(outcome.Reports);
    int done = 0;
    for (const ReportPlace& place : places) {
        if (quickSaveStop)
            break;
        SaveOneReport(run, place);
        ProcessEvents();
        if (events.ReportDone)
            events.ReportDone(place, ++done);
    }
    CloseLink(run);
    outcome.Stopped = quickSaveStop;
    Status(run, outcome.Stopped ? kStoppedText : kDoneText);
    return outcome;
}

void StopQuickSave() {
    quickSaveStop = true;
    RequestStop(true);
}
