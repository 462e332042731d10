// The program's eight windows, made once at start-up and kept until it ends.
#include "shell/ui/program_windows.h"

#include "batch/ui/import_window.h"
#include "batch/ui/quick_save_window.h"
#include "output/ui/report_view_window.h"
#include "screens/ui/link_window.h"
#include "screens/ui/report_editor_window.h"
#include "shell/ui/about_box.h"
#include "shell/ui/main_window.h"
#include "shell/ui/path_dialog.h"

namespace {

// Creates a parentless window of type W under the given object name; nothing else owns it, so
// DestroyProgramWindows must delete it.
template <typename W>
W* Make(const char* name) {
    W* window = new W();
    window->setObjectName(name);
    return window;
}

}  // namespace

// A function-local static built on the first call, so every caller reads and writes the same set
// of window pointers.
ProgramWindows& AppWindows() {
    static ProgramWindows windows;
    return windows;
}

void CreateProgramWindows() {
    ProgramWindows& w = AppWindows();
    w.Form1 = Make<TForm1>("Form1");
    w.AwayBd = Make<TAwayBd>("AwayBd");
    w.AredaktorOt = Make<TAredaktorOt>("AredaktorOt");
    w.AnastOtch = Make<TAnastOtch>("AnastOtch");
    w.AprosmOt = Make<TAprosmOt>("AprosmOt");
    w.AimportOt = Make<TAimportOt>("AimportOt");
    w.AfastOt = Make<TAfastOt>("AfastOt");
    w.Aoprog = Make<TAoprog>("Aoprog");
}

// Deletes the windows in the reverse of their creation order, then replaces the struct with a
// freshly made one so no pointer to a deleted window stays in it.
void DestroyProgramWindows() {
    ProgramWindows& w = AppWindows();
    delete w.Aoprog;
    delete w.AfastOt;
    delete w.AimportOt;
    delete w.AprosmOt;
    delete w.AnastOtch;
    delete w.AredaktorOt;
    delete w.AwayBd;
    delete w.Form1;
    w = ProgramWindows{};
}
