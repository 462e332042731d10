// The program's windows by short name, each opened over the main window as its menu command
// opens it.
#include "app/ui/window_openers.h"

#include "app/ui/import_picture.h"
#include "app/ui/main_window.h"
#include "app/ui/program_windows.h"
#include "app/ui/quick_save_screenshot.h"
#include "app/ui/report_chart_screenshot.h"
#include "screens/link/module_listing.h"
#include "screens/ui/link_window.h"
#include "screens/ui/report_editor_window.h"
#include "shell/program_state.h"

const std::vector<NamedWindow>& NamedWindows() {
    // The list is built on the first call and kept, so the pointers FindNamedWindow returns stay
    // valid for the rest of the program.
    static const std::vector<NamedWindow> windows = {
        {"main", "the main window", nullptr},
        {"path", "the configuration-database path dialog",
         [](TForm1& f, const std::string&) { f.MenuItem2Click(); }},
        {"editor", "the report form editor, the first form open on its columns page",
         [](TForm1& f, const std::string&) {
             // The page is chosen before the menu command opens the editor, so the window shows it
             // from the start.
             AppWindows().AredaktorOt->OpenOnPage(pgColumns);
             f.MenuItem5Click();
         }},
        {"link", "the report-to-module link window, on the first module read over a link",
         [](TForm1& f, const std::string&) {
             // ReopenModulePath is set before MenuItem6Click so the link window opens on the first
             // module read over a link.
             Shell().ReopenModulePath = FirstLinkedModuleDir(Shell().ModulesDir);
             f.MenuItem6Click();
         }},
        {"link-reports",
         "the link window's page \"Отчеты\", on the columns of the first report of the first "
         "module read over a link",
         [](TForm1& f, const std::string&) {
             Shell().ReopenModulePath = FirstLinkedModuleDir(Shell().ModulesDir);
             // As with "link", the module is set first; OpenOnReportColumns additionally makes the
             // window open on the report columns.
             AppWindows().AnastOtch->OpenOnReportColumns();
             f.MenuItem6Click();
         }},
        {"import", "the import of old reports, after importing OldReports beside the report forms",
         [](TForm1& f, const std::string&) {
             // The old reports are imported before the window opens, so it shows their results.
             ImportDemoOldReportsForPicture();
             f.MenuItem7Click();
         }},
        {"view", "the report view window",
         [](TForm1& f, const std::string&) { f.MenuItem4Click(); }},
        {"view-chart",
         "the report view window's chart page, after reading a day of the first flash module",
         OpenViewChartAfterReading},
        {"quick-save", "the quick save of reports, after saving every report",
         OpenQuickSaveAfterRun},
        {"preview", "the preview of a prepared-report file (--frp FILE)",
         [](TForm1& f, const std::string& file) { f.OpenPreparedReport(file); }},
    };
    // Each entry except "main" carries an opener; "view-chart" and "quick-save" use functions that
    // also run a reading or a save once the window is up.
    return windows;
}

// Names are matched exactly, by a linear scan in list order, and an unknown name gives nullptr.
const NamedWindow* FindNamedWindow(const std::string& name) {
    for (const NamedWindow& w : NamedWindows())
        if (name == w.name)
            return &w;
    return nullptr;
}
