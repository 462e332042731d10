// The quick-save window opened after a run over every report, for a screenshot.
#include "app/ui/quick_save_screenshot.h"

#include "app/ui/main_window.h"
#include "app/ui/program_windows.h"
#include "batch/ui/quick_save_window.h"
#include "model/ui/path_edit.h"
#include "output/ui/period_pickers.h"
#include "platform/date_time.h"
#include "platform/event_pump.h"
#include "platform/files.h"
#include "shell/program_state.h"

void OpenQuickSaveAfterRun(TForm1& form, const std::string&) {
    TAfastOt* window = AppWindows().AfastOt;
    window->OnceShown([window] {
        // Yesterday: the demo world's archives and its simulated controller run up to now.
        const TDateTime end = StartOfTheDay(Now());
        window->TickAll();
        window->RadioBTypeH->click();
        window->DateTimePicker1->setDateTime(ToQDateTime(end - 1));
        window->DateTimePicker2->setDateTime(ToQDateTime(end));
        window->DirectoryEdit1->SetPath(JoinPath(Shell().LastDir, "QuickSave"));
        // The picture is taken by the first events handled once the window is up.
        auto pump = SetEventPump(nullptr);
        window->Button1->click();
        SetEventPump(std::move(pump));
    });
    form.MenuItem9Click();
}
