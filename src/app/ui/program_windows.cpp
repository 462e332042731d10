// The program's eight windows: the main window made at start-up, the others on first use.
#include "app/ui/program_windows.h"

#include "app/ui/main_window.h"
#include "batch/ui/import_window.h"
#include "batch/ui/quick_save_window.h"
#include "output/ui/report_view_window.h"
#include "screens/ui/link_window.h"
#include "screens/ui/report_editor_window.h"
#include "shell/ui/about_box.h"
#include "shell/ui/path_dialog.h"

template <typename W>
W* ProgramWindow<W>::Get() {
    // Get builds the window only on its first call; later calls return the same pointer until
    // Destroy resets it.
    if (!window_) {
        window_ = new W();
        window_->setObjectName(name_);
    }
    return window_;
}

template <typename W>
void ProgramWindow<W>::Destroy() {
    // Deleting a null pointer does nothing, so Destroy on a window that was never made is
    // harmless; resetting to nullptr makes the next Get build a fresh one.
    delete window_;
    window_ = nullptr;
}

// Get and Destroy are defined here and not in the header, so every window type used through
// ProgramWindow must be instantiated in this list.
template class ProgramWindow<TForm1>;
template class ProgramWindow<TAwayBd>;
template class ProgramWindow<TAredaktorOt>;
template class ProgramWindow<TAnastOtch>;
template class ProgramWindow<TAprosmOt>;
template class ProgramWindow<TAimportOt>;
template class ProgramWindow<TAfastOt>;
template class ProgramWindow<TAoprog>;

ProgramWindows& AppWindows() {
    static ProgramWindows windows;
    return windows;
}

void CreateProgramWindows() {
    AppWindows().Form1.Get();
}

void DestroyProgramWindows() {
    ProgramWindows& w = AppWindows();
    // The windows are destroyed in the reverse of their order in ProgramWindows, so the main
    // window goes last.
    w.Aoprog.Destroy();
    w.AfastOt.Destroy();
    w.AimportOt.Destroy();
    w.AprosmOt.Destroy();
    w.AnastOtch.Destroy();
    w.AredaktorOt.Destroy();
    w.AwayBd.Destroy();
    w.Form1.Destroy();
}
