// Writing the report descriptor and the module report file made from one old report file.
#pragma once

#include <optional>
#include <string>

#include "batch/import/old_report_file.h"

// One more than the largest integer among the base names of the *.ini files in reportsDir (a
// base name that is not an integer counts as 0); 1 when there is none; nullopt when the next
// number would not fit in an int.
std::optional<int> NextImportNumber(const std::string& reportsDir);

// Writes the report descriptor numbered `number` (NextImportNumber, or the number an earlier
// killed run gave the same file) into reportsDir, atomically, and sets path to it. Returns
// kImportDone, or kImportFailed when the directory is missing, there is no number or the file
// cannot be written (path is then "").
int WriteImportedDescriptor(const OldReport& report, const std::string& reportsDir,
                            std::optional<int> number, std::string& path);

// Writes the module report file <moduleDir>/Reports/<file name of descriptorPath> atomically
// and sets path to it. Fails (nothing written, path "") when the module has no Reports
// directory, when the old report's archive kind is not 0, 1 or 2, or when the file cannot be
// written.
int WriteImportedModuleReport(const OldReport& report, const std::string& moduleDir,
                              const std::string& descriptorPath, std::string& path);
