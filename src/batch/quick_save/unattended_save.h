// The quick save run without a window, as a command run from cron: the chosen reports of the
// modules directory, one line per finished report, and an exit code a script can trust.
#pragma once

#include <functional>
#include <string>

#include "batch/quick_save/report_selection.h"
#include "comm/serial/port_list.h"

struct UnattendedSave {
    std::string ModulesDir;
    std::string ReportsDir;
    int Kind = 0;  // 0 hourly, 1 daily, 2 monthly
    TDateTime Start = 0;
    TDateTime End = 0;
    std::string Folder;
    ReportSelection Selection;
    ComPortMap Ports;    // the device of each COMn, for links on a serial port
    bool Chart = false;  // a PNG chart beside each PDF file
    // Time-out and repeats for this run (OverrideLinkTiming); empty keeps each link's own.
    std::string TimeoutText, RepeatsText;
    // A finished report: module directory name, report name, status code, status text and
    // PDF path, separated by tabs.
    std::function<void(const std::string& line)> Line;
    // Progress: reports done of the count, and the status line.
    std::function<void(int done, int count, const std::string& status)> Progress;
    // Exchange trace lines.
    std::function<void(const std::string& line)> Trace;
    // Why nothing was run (no such module or report, no report at all, a refusal).
    std::function<void(const std::string& message)> Error;
};

enum UnattendedOutcome {
    uoAllWritten,     // every chosen report was written
    uoNotAllWritten,  // some were not (or the run was refused)
    uoUnknownName,    // a module or report name matched nothing; nothing was run
};
UnattendedOutcome RunUnattendedSave(const UnattendedSave& save);
