// The module types of the configuration database that can make reports.
#pragma once

#include <string>
#include <vector>

class TSpisAlg;

// One text "TTTT / name" per module description of the open configuration database whose
// entry name (upper case) ends in ".MOD" and begins with "07", "0B" or "09", whose name does not
// contain "известн", and which loads with at least one archive algorithm. dbPath is the
// database the descriptions are loaded from; library serves their algorithms.
std::vector<std::string> ListModuleTypes(const std::string& dbPath, TSpisAlg* library);

// The first text of types that contains the type number as four upper-case hexadecimal
// digits; "" when there is none.
std::string ModuleTypeText(const std::vector<std::string>& types, int type);
