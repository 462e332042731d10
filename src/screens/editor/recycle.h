// The recycle area of deleted report forms inside the scratch directory, and restoring from it.
#pragma once

#include <string>
#include <vector>

// Forms numbered above this are recycled with all their module report files, whatever name
// those carry.
inline constexpr int kRecycleAllAbove = 60000000;

struct RecycleDirs {
    std::string ReportsDir;
    std::string ModulesDir;
    std::string LastDir;
};

// Moves the descriptor at path into lastDir, then the form's module report files (those
// whose stored Report/Name equals name, or all when the form's number is above
// kRecycleAllAbove) with their special table headers into lastDir/<stem>/ as
// "<stem> <module dir>.ini" and "<stem>TabHead <module dir>.ini". Every move copies first
// and deletes the source only when the copy is whole. False, with nothing deleted, when the
// descriptor could not be copied.
bool RecycleReportForm(const RecycleDirs& dirs, const std::string& path, const std::string& name);

struct RestoreEntry {
    std::string FileName;  // descriptor file name inside lastDir
    std::string Caption;   // stored Report/Name, else "Отчет №" + the number
};

// One entry per report descriptor lying directly inside lastDir, in name order.
std::vector<RestoreEntry> ListRecycledForms(const std::string& lastDir);

// Moves lastDir/fileName back into the reports directory, then every recycled module report
// file and special table header of it into the module directory its file name names (when that
// module still exists). False when the descriptor could not be put back.
bool RestoreReportForm(const RecycleDirs& dirs, const std::string& fileName);
