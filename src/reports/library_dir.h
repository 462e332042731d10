// Where the report library "replib" lives.
#pragma once

#include <string>

// <working directory>/replib when that directory exists (a library kept beside the user's own
// files, as the demo world has one), else <program dir>/replib when that exists (a build
// tree), else <program dir>/../share/velorm/replib (an installed program: <prefix>/bin and
// <prefix>/share/velorm).
std::string ReportLibraryDir();
