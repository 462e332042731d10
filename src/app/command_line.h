// The command line of velorm, read before any window exists so that --help and --version
// work without a display.
#pragma once

#include <string>
#include <vector>

struct ProgramCommandLine {
    std::string screenshot;  // --screenshot FILE.png
    std::string open;        // --open WINDOW
    std::string frp;         // --frp FILE.frp, for --open preview
    std::string viewReport;  // --view-report MODULE/REPORT
    std::string from, to;    // its period
};

// A window --open can name, with what it is.
struct WindowName {
    std::string name, description;
};

// Parses argv into options. Returns -1 when the program is to run; otherwise the exit code
// after --help or --version was answered on standard output (0) or a wrong command line on
// standard error (64).
int ParseProgramCommandLine(int argc, char** argv, const std::vector<WindowName>& windows,
                            ProgramCommandLine& options);
