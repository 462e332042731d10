// What "velorm-cli assign" does once its options are read: a module's report form assignments
// loaded as the link window's page "Отчеты" shows them, changed, shown or saved.
#pragma once

#include <string>
#include <vector>

#include "cli/shared_options.h"

// One change of the assignments, in the order the command line gives them.
struct AssignChange {
    enum Kind { Auto, Set, Clear } What = Set;
    std::string Text;  // --auto: the source; --set: KIND:ID=HEX; --clear: KIND[:ID]
};

struct AssignOptions {
    ProgramPathOptions paths;
    std::string module;
    std::string report;  // the descriptor's file name or base name
    bool show = false;
    bool onlyEmpty = false;
    std::vector<AssignChange> changes;
    bool titleGiven = false;
    std::string title;
    std::string headerFile, footerFile;
};

// Archive kind names of the options: hour, day, month.
inline const std::vector<std::string> kAssignKinds = {"hour", "day", "month"};
// True when text is KIND:ID=HEX (set) or KIND or KIND:ID (clear, withParameter false).
bool ValidAssignTarget(const std::string& text, bool withParameter);

// Returns the exit code: 0 done; 1 a change that cannot be made (no such kind, column or
// parameter; told on standard error, nothing saved); 65 unusable settings, module, report,
// database or text file; 74 the module report file cannot be written.
int RunAssign(const AssignOptions& options);
