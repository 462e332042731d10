// The program's eight windows: the main window made at start-up, each other one made the first
// time it is asked for, all kept until the program ends.
#pragma once

class TForm1;
class TAwayBd;
class TAredaktorOt;
class TAnastOtch;
class TAprosmOt;
class TAimportOt;
class TAfastOt;
class TAoprog;

// One of the program's windows, made with its object name on first use, so that starting the
// program does not build windows the user may never open. It stands wherever a pointer to the
// window is wanted.
template <typename W>
class ProgramWindow {
  public:
    explicit ProgramWindow(const char* name) : name_(name) {}
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    // The window, made now when it does not exist yet.
    W* Get();
    W* operator->() { return Get(); }
    operator W*() { return Get(); }
    // Destroys the window when it was made; the next use makes a new one.
    void Destroy();

  private:
    const char* name_;
    W* window_ = nullptr;
};

// One program-wide reference per window, named as the window's object.
struct ProgramWindows {
    ProgramWindow<TForm1> Form1{"Form1"};                    // main window
    ProgramWindow<TAwayBd> AwayBd{"AwayBd"};                 // configuration-database path dialog
    ProgramWindow<TAredaktorOt> AredaktorOt{"AredaktorOt"};  // report form editor
    ProgramWindow<TAnastOtch> AnastOtch{"AnastOtch"};        // report-to-module link window
    ProgramWindow<TAprosmOt> AprosmOt{"AprosmOt"};           // report view window
    ProgramWindow<TAimportOt> AimportOt{"AimportOt"};        // import of old reports
    ProgramWindow<TAfastOt> AfastOt{"AfastOt"};              // quick save of reports
    ProgramWindow<TAoprog> Aoprog{"Aoprog"};                 // about box
};

ProgramWindows& AppWindows();

// Makes the main window (the others are made when first used).
void CreateProgramWindows();
// Destroys the windows that were made, in the reverse order of the list above.
void DestroyProgramWindows();
