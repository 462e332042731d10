// The report view window opened on its chart page after a reading, for a screenshot.
#include "app/ui/report_chart_screenshot.h"

#include <cstdio>
#include <utility>

#include "app/ui/main_window.h"
#include "app/ui/program_windows.h"
#include "app/ui/report_view_screenshot.h"
#include "model/flash/find_archive_files.h"
#include "output/reading/module_files.h"
#include "output/ui/report_view_window.h"
#include "platform/event_pump.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"
#include "shell/program_state.h"

namespace {

struct ReportPlace {
    std::string moduleDir, moduleReport;
    TDateTime archiveEnd = 0;  // when the newest hourly archive file was written
};

// The first module (in name order) whose link file reads a flash-disk directory, with its
// first module report file set up for hourly archives.
ReportPlace FirstFlashHourlyReport(const std::string& modulesDir) {
    for (const DirEntry& module : ListDirectory(modulesDir)) {
        const std::string dir = JoinPath(modulesDir, module.name);
        const std::string link = module.isDirectory ? FirstModuleFile(dir, ".ini") : "";
        if (link.empty() || IniFile(link).ReadInteger(kSecCommon, kKeyVS, -1) != kSourceFlash)
            continue;
        const std::string reports = JoinPath(dir, "Reports");
        for (const DirEntry& report : ListDirectory(reports)) {
            const std::string path = JoinPath(reports, report.name);
            if (!report.isDirectory && IniFile(path).ReadInteger(kSecReport, kKeyTypeH, 0) == 1)
                return {dir, path,
                        LatestArchiveTime(IniFile(link).ReadString(kSecCommon, kKeyWayFlash, ""),
                                          kReportHourly)};
        }
    }
    return {};
}

}  // namespace

void OpenViewChartAfterReading(TForm1& form, const std::string&) {
    TAprosmOt* view = AppWindows().AprosmOt;
    view->OnceShown([view] {
        const ReportPlace place = FirstFlashHourlyReport(Shell().ModulesDir);
        // A day that runs two hours past the archives, so the picture shows missing rows.
        const TDateTime end = StartOfTheHour(place.archiveEnd) + 2.0 / 24;
        // The picture is taken by the first events handled once the window is up: none are
        // handled while the reading runs.
        auto pump = SetEventPump(nullptr);
        const std::string error =
            place.moduleDir.empty()
                ? "no module reads a flash-disk directory with an hourly report"
                : ReadReportForPicture(view, place.moduleDir, place.moduleReport, end - 1, end);
        SetEventPump(std::move(pump));
        if (!error.empty()) {
            std::fprintf(stderr, "velorm: %s\n", error.c_str());
            return;
        }
        view->PageControl1->setCurrentWidget(view->TabChart);
    });
    form.MenuItem4Click();
}
