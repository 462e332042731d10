// Ticking reports by name and the period before now.
#include "batch/quick_save/report_selection.h"

#include <algorithm>

#include "platform/files.h"

namespace {

// A name matches the module report file's full file name or its base name, compared exactly.
bool ReportIs(const QuickSaveNode& report, const std::string& name) {
    const std::string file = ExtractFileName(report.Data.ModulePath);
    return name == file || name == ExtractBaseName(report.Data.ModulePath);
}

// Whether the selection name picks the report of the module directory named moduleName.
bool Picks(const std::string& name, const std::string& moduleName, const QuickSaveNode& report) {
    // Only the first slash splits: "M1/daily" picks daily of module directory M1 alone, while
    // "daily" picks it in every module.
    const size_t slash = name.find('/');
    if (slash == std::string::npos)
        return ReportIs(report, name);
    return name.substr(0, slash) == moduleName && ReportIs(report, name.substr(slash + 1));
}

}  // namespace

// With both lists empty every report is ticked; otherwise a report is ticked when its module is
// listed or a report name picks it. Checked is overwritten on every report, so earlier ticks are
// lost.
std::vector<std::string> TickReports(QuickSaveTree& tree, const ReportSelection& selection) {
    const bool all = selection.Modules.empty() && selection.Reports.empty();
    std::vector<bool> moduleUsed(selection.Modules.size()), reportUsed(selection.Reports.size());
    for (QuickSaveNode& link : tree)
        for (QuickSaveNode& adapter : link.Children)
            for (QuickSaveNode& module : adapter.Children) {
                const std::string moduleName = ExtractFileName(module.Data.Path);
                for (QuickSaveNode& report : module.Children) {
                    bool tick = all;
                    // The loops do not stop at the first match, so every name that matches is
                    // marked used, a listed duplicate included.
                    for (size_t i = 0; i < selection.Modules.size(); ++i)
                        if (selection.Modules[i] == moduleName)
                            tick = moduleUsed[i] = true;
                    for (size_t i = 0; i < selection.Reports.size(); ++i)
                        if (Picks(selection.Reports[i], moduleName, report))
                            tick = reportUsed[i] = true;
                    report.Data.Checked = tick;
                }
            }
    // Unmatched module names come first, then unmatched report names, each in the order given.
    std::vector<std::string> unmatched;
    for (size_t i = 0; i < selection.Modules.size(); ++i)
        if (!moduleUsed[i])
            unmatched.push_back(selection.Modules[i]);
    for (size_t i = 0; i < selection.Reports.size(); ++i)
        if (!reportUsed[i])
            unmatched.push_back(selection.Reports[i]);
    return unmatched;
}

QuickPeriod PreviousPeriod(PreviousPeriodKind kind, TDateTime now) {
    switch (kind) {
        case ppHour: {
            // Now 10:25 gives end 10:00 and start 09:00 the same day; at 00:40 the start moves
            // back to 23:00 of the day before.
            const TDateTime end = StartOfTheHour(now);
            const TimeParts t = DecodeTime(end);
            const TDateTime day = StartOfTheDay(end);
            // The hour before, from the calendar fields so no rounding creeps in.
            return {t.hour > 0 ? day + EncodeTime(t.hour - 1, 0, 0, 0)
                               : day - 1 + EncodeTime(23, 0, 0, 0),
                    end};
        }
        case ppDay: {
            const TDateTime end = StartOfTheDay(now);
            // One TDateTime unit is a day: now on the 5th at 14:00 gives the 4th 00:00 to the 5th
            // 00:00.
            return {end - 1, end};
        }
        case ppMonth: {
            // Any time in March gives 1 February to 1 March, however long February is.
            const TDateTime end = StartOfTheMonth(now);
            return {IncMonth(end, -1), end};
        }
    }
    // Reached only for a value outside the enum, giving a zero period.
    return {};
}

std::optional<PreviousPeriodKind> PreviousPeriodByName(const std::string& name) {
    if (name == "previous-hour")
        return ppHour;
    if (name == "previous-day")
        return ppDay;
    if (name == "previous-month")
        return ppMonth;
    return std::nullopt;
}
