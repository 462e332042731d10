// Running the quick save from the command line.
#include "batch/quick_save/unattended_save.h"

#include "batch/quick_save/quick_save_run.h"
#include "output/table/result_codes.h"
#include "platform/files.h"
#include "platform/prompts.h"

namespace {

// One tab-separated line: verdict word, module directory name, report name, numeric status, status
// text, then the PDF path, which is empty unless the name was known.
std::string ReportLine(SaveVerdict verdict, const ReportPlace& place) {
    const S_vstF& report = place.Report->Data;
    return std::string(SaveVerdictWord(verdict)) + "\t" + ExtractFileName(place.Module->Data.Path) +
           "\t" + report.Name + "\t" + std::to_string(report.Status) + "\t" + StatusText(report) +
           "\t" + report.File;
}

// Indexes the array by the verdict's value, so the counters must stay in the same order as
// SaveVerdictWord's words.
void Count(UnattendedResult& result, SaveVerdict verdict) {
    int* const counters[] = {&result.Saved, &result.Kept, &result.Skipped, &result.Failed};
    ++*counters[verdict];
}

// No failures gives uoAllSaved even when every report was skipped; with failures, none saved or
// kept gives uoNothingRead, e.g. 0 saved, 1 kept, 2 failed gives uoSomeFailed.
UnattendedOutcome OutcomeOf(const UnattendedResult& result) {
    if (result.Failed == 0)
        return uoAllSaved;
    return result.Saved + result.Kept == 0 ? uoNothingRead : uoSomeFailed;
}

// An empty callback is skipped, so every event of UnattendedSave is optional.
void Tell(const std::function<void(const std::string&)>& to, const std::string& text) {
    if (to)
        to(text);
}

}  // namespace

const char* SaveVerdictWord(SaveVerdict verdict) {
    static const char* const kWords[] = {"saved", "kept", "skipped", "failed"};
    return kWords[verdict];
}

// Only success, an existing file and an unset kind avoid svFailed; every other code counts as a
// failure.
SaveVerdict VerdictOfStatus(int status) {
    switch (status) {
        case rrSuccess:
            return svSaved;
        case rrKindNotSet:
            return svSkipped;
        case rrFileExists:
            return svKept;
        default:
            return svFailed;
    }
}

// Any name in the selection that matches nothing stops before the run, so no link is opened and
// nothing is counted.
UnattendedResult RunUnattendedSave(const UnattendedSave& save) {
    UnattendedResult result;
    QuickSaveTree tree = FillTree(save.ModulesDir, save.ReportsDir);
    const std::vector<std::string> unmatched = TickReports(tree, save.Selection);
    if (!unmatched.empty()) {
        for (const std::string& name : unmatched)
            Tell(save.Error, "no module or report " + name);
        result.Outcome = uoUnknownName;
        return result;
    }
    QuickSaveRequest request;
    request.Kind = save.Kind;
    request.Start = save.Start;
    request.End = save.End;
    request.Folder = save.Folder;
    request.Ports = save.Ports;
    request.Chart = save.Chart;
    request.TimeoutText = save.TimeoutText;
    request.RepeatsText = save.RepeatsText;
    request.Overwrite = save.Overwrite;
    // The lambdas hold these by reference, so each status line reports the count and progress as
    // of the last Started and ReportDone.
    int count = 0;
    int done = 0;
    QuickSaveEvents events;
    events.Started = [&count](int reports) { count = reports; };
    events.Status = [&](const std::string& status) {
        if (save.Progress)
            save.Progress(done, count, status);
    };
    // Verdicts are counted per finished report, so a stopped run leaves the reports it never
    // reached out of every counter.
    events.ReportDone = [&](const ReportPlace& place, int finished) {
        done = finished;
        const SaveVerdict verdict = VerdictOfStatus(place.Report->Data.Status);
        Count(result, verdict);
        Tell(save.Line, ReportLine(verdict, place));
    };
    events.Trace = save.Trace;
    // Nobody answers questions in an unattended run: every question gets its default answer.
    ScriptedPrompts prompts;
    const QuickSaveOutcome outcome = RunQuickSave(tree, request, events, prompts);
    // Any refusal other than no report or no folder is the period check.
    if (outcome.Refusal == qrNoReport)
        Tell(save.Error, "no report to save in " + save.ModulesDir);
    else if (outcome.Refusal != qrNone)
        Tell(save.Error, outcome.Refusal == qrNoFolder
                             ? "no folder to save to"
                             : "the start of the period is not before its end");
    // What the run would have shown in message boxes (a link without its address).
    for (const ScriptedPrompts::Asked& asked : prompts.History())
        Tell(save.Error, asked.text);
    // A refusal gives uoRefused whatever was counted; otherwise the counters decide.
    result.Outcome = outcome.Refusal == qrNone ? OutcomeOf(result) : uoRefused;
    return result;
}
