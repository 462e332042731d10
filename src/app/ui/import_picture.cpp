// The import window prepared for its screenshot: an import of the demo world's old reports.
#include "app/ui/import_picture.h"

#include "app/ui/program_windows.h"
#include "batch/ui/import_window.h"
#include "model/ui/path_edit.h"
#include "platform/event_pump.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "shell/program_state.h"

void ImportDemoOldReportsForPicture() {
    const std::string reportsDir = ExcludeTrailingPathDelimiter(Shell().ReportsDir);
    if (reportsDir.empty())
        return;
    const std::string oldReports = JoinPath(ExtractFilePath(reportsDir), "OldReports");
    if (!DirectoryExists(oldReports))
        return;
    TAimportOt* w = AppWindows().AimportOt;
    // Run in the shown window, so that the picture keeps the module the forms went to.
    w->OnceShown([w, oldReports] {
        // Events wait: handled now, they would take the picture before the import ends.
        const auto pump = SetEventPump(nullptr);
        w->CheckBox1->setChecked(true);
        w->DirectoryEdit1->SetPath(oldReports);
        for (int i = 0; i < w->VSTO->topLevelItemCount(); ++i)
            w->VSTOClick(w->VSTO->topLevelItem(i));
        w->ComboBox1->setCurrentIndex(w->ComboBox1->count() > 1 ? 1 : 0);
        ScriptedPrompts unshown;
        const ScopedPrompts scope(unshown);
        w->Button1Click();
        SetEventPump(pump);
    });
}
