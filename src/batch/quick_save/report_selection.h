// Choosing the reports of an unattended quick save by module and report names, and the whole
// period before now that it saves.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/quick_save/quick_save_tree.h"
#include "platform/date_time.h"

// Names of modules (module directory names) and reports (a module report file name, its base
// name, or MODULE/REPORT for the report of one module alone). Both empty: every report.
struct ReportSelection {
    std::vector<std::string> Modules;
    std::vector<std::string> Reports;
};

// Ticks the chosen report nodes (and unticks the others). Returns the names that matched no
// report, in the order given.
std::vector<std::string> TickReports(QuickSaveTree& tree, const ReportSelection& selection);

// The last whole hour, day or month before now.
enum PreviousPeriodKind { ppHour = 0, ppDay = 1, ppMonth = 2 };
struct QuickPeriod {
    TDateTime Start = 0;
    TDateTime End = 0;
};
QuickPeriod PreviousPeriod(PreviousPeriodKind kind, TDateTime now);

// "previous-hour", "previous-day" or "previous-month"; nothing for any other text.
std::optional<PreviousPeriodKind> PreviousPeriodByName(const std::string& name);
