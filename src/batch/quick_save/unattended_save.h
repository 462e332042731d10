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
    ComPortMap Ports;        // the device of each COMn, for links on a serial port
    bool Chart = false;      // a PNG chart beside each PDF file
    bool Overwrite = false;  // replace existing PDF files instead of keeping them
    // Time-out and repeats for this run (OverrideLinkTiming); empty keeps each link's own.
    std::string TimeoutText, RepeatsText;
    // A finished report: what became of it ("saved", "kept", "skipped" or "failed"), module
    // directory name, report name, status code, status text and PDF path, separated by tabs.
    std::function<void(const std::string& line)> Line;
    // Progress: reports done of the count, and the status line.
    std::function<void(int done, int count, const std::string& status)> Progress;
    // Exchange trace lines.
    std::function<void(const std::string& line)> Trace;
    // Why nothing was run (no such module or report, no report at all, a refusal).
    std::function<void(const std::string& message)> Error;
};

// What became of one report, as a script reads it. A report whose form does not keep the
// chosen kind of archive is skipped and a PDF file that is already there is kept: neither is
// a failure, so a nightly run repeated over the same period, or over forms without daily
// archives, still succeeds.
enum SaveVerdict { svSaved, svKept, svSkipped, svFailed };
const char* SaveVerdictWord(SaveVerdict verdict);
SaveVerdict VerdictOfStatus(int status);

enum UnattendedOutcome {
    uoAllSaved,     // every report that could be saved was saved (or kept, or skipped)
    uoSomeFailed,   // some reports failed (no link, no data, a write error)
    uoNothingRead,  // reports failed and none was saved or kept: nothing could be read
    uoUnknownName,  // a module or report name matched nothing; nothing was run
    uoRefused,      // nothing to run (no report at all, no folder, an empty period)
};

struct UnattendedResult {
    UnattendedOutcome Outcome = uoAllSaved;
    int Saved = 0, Kept = 0, Skipped = 0, Failed = 0;
};
UnattendedResult RunUnattendedSave(const UnattendedSave& save);
