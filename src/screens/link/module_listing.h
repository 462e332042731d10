// The module list as rows of text, as the link window shows each module: for printing.
#pragma once

#include <string>
#include <vector>

#include "screens/link/module_tree.h"

struct ModuleListingRow {
    std::string Dir;       // the module directory's name
    std::string Name;      // the controller name
    std::string TypeText;  // "TTTT / name", or the module number when the type is unknown
    std::string Factory;   // four hexadecimal digits
    std::string Network;   // two hexadecimal digits
    std::string Source;    // the link kind and its port or address, or the recorder directory
    std::vector<std::string> Reports;  // names of the linked reports
};

// One row per module of the list read from place (types: ListModuleTypes).
std::vector<ModuleListingRow> ListModuleRows(const ModulePlace& place,
                                             const std::vector<std::string>& types);

// The directory (with a trailing delimiter) of the first module, in list order, whose reports are
// read from its controller over stored link settings; "" when there is none.
std::string FirstLinkedModuleDir(const std::string& modulesDir);
