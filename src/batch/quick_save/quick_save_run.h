// The quick-save run: every ticked report of the tree, in tree order, read from its module
// (one connection per link and adapter for consecutive reports), checked, built and saved as a
// PDF file, each report node getting its status.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "batch/quick_save/quick_save_tree.h"
#include "comm/serial/port_list.h"
#include "output/table/report_table.h"
#include "platform/date_time.h"

class Prompts;

// How a report relates to the report handled before it (CheckNodes).
enum NodeRelation {
    nrNewLink = 0,     // the first report, or another link
    nrNewAdapter = 1,  // the same link, another adapter
    nrNewModule = 2,   // the same adapter, another module
    nrSameModule = 3,  // the same module
    nrFlash = 4,       // the module reads a flash-disk directory
};

// The position of a report node in the tree.
struct ReportPlace {
    const QuickSaveNode* Link = nullptr;
    const QuickSaveNode* Adapter = nullptr;
    const QuickSaveNode* Module = nullptr;
    QuickSaveNode* Report = nullptr;
};

NodeRelation CheckNodes(const ReportPlace* previous, const ReportPlace& current);

// The status-line texts of a run.
inline constexpr const char* kConnectingText = "Выполняется подключение";
inline constexpr const char* kSearchingText = "Выполняется поиск модулей";
inline constexpr const char* kSavingText = "Выполняется сохранение отчета ";
inline constexpr const char* kDoneText = "Готово";
inline constexpr const char* kStoppedText = "Прервано";
inline constexpr const char* kNoReportText = "Выберите отчет";
inline constexpr const char* kNoFolderText = "Введите адрес папки для сохранения.";
inline constexpr const char* kBadPeriodText = "Дата начала периода больше или равна дате окончания";

struct QuickSaveRequest {
    int Kind = 0;  // 0 hourly, 1 daily, 2 monthly
    TDateTime Start = 0;
    TDateTime End = 0;
    std::string Folder;  // where the PDF files go; created when missing
    ComPortMap Ports;    // the device of each COMn, for links on a serial port
    bool Chart = false;  // a PNG chart beside each PDF file, under the same name
    // Time-out and repeats for this run in place of each link's own, as the user typed them
    // (OverrideLinkTiming); empty keeps the link's.
    std::string TimeoutText, RepeatsText;
    // Replace a PDF file (and its chart) that already exists (written to a temporary file and
    // renamed over it) instead of keeping it with status 14.
    bool Overwrite = false;
};

struct QuickSaveEvents {
    std::function<void(const std::string& text)> Status;  // the status line
    // Once the reports to save are counted, before the first one.
    std::function<void(int count)> Started;
    // A report is finished (its node has its status); done reports so far.
    std::function<void(const ReportPlace& place, int done)> ReportDone;
    // Exchange trace lines (">> " and "<< " with the bytes) and the module search's findings.
    std::function<void(const std::string& line)> Trace;
};

// Why a run did not start.
enum QuickSaveRefusal { qrNone = 0, qrNoReport, qrNoFolder, qrBadPeriod };

struct QuickSaveOutcome {
    QuickSaveRefusal Refusal = qrNone;
    int Reports = 0;      // ticked reports
    int Written = 0;      // reports with status 16
    int Connections = 0;  // links opened
    int Searches = 0;     // module searches over an open link
    bool Stopped = false;
};

// Clears every report status, then refuses (status line "Выберите отчет", "Введите адрес
// папки для сохранения." or the period message) or runs. Questions go through prompts. The
// run ends with the status line "Готово", or "Прервано" when StopQuickSave was called.
QuickSaveOutcome RunQuickSave(QuickSaveTree& tree, const QuickSaveRequest& request,
                              const QuickSaveEvents& events, Prompts& prompts);

// Asks a running quick save to stop: between reports, and inside the exchange's waits.
void StopQuickSave();

// The PDF file of a report within the folder: report name, module label and serial number,
// then the period part of the table's first and last labels; each part one file-name piece.
std::string QuickSavePdfPath(const std::string& folder, const std::string& reportName,
                             const std::string& moduleLabel, uint16_t serial,
                             const ReportTable& table);
