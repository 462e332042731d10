// The list of old report files that the import offers, with each entry's outcome.
#pragma once

#include <string>
#include <vector>

// Outcome of one entry: not run yet, imported, failed.
inline constexpr int kImportNotRun = 0;
inline constexpr int kImportDone = 1;
inline constexpr int kImportFailed = 2;

struct ImportEntry {
    bool Checked = false;
    std::string Path;   // full path of the .rpt file
    std::string Title;  // report name shown in the list
    int Status = kImportNotRun;
    std::string Descriptor;    // report descriptor written by the last run, "" when none
    std::string ModuleReport;  // module report file written by the last run, "" when none
    std::string Error;         // why the last run refused the file, "" when it did not say
};

// The nested search goes no deeper than this below the chosen directory.
inline constexpr int kMaxImportSearchDepth = 99;

// The .rpt files of dir, each unticked with its title and status 0. Without recursive: the
// files directly in dir whose extension is ".rpt" in any letter case. With it: a walk in name
// order that descends into each subdirectory as it meets it (at most kMaxImportSearchDepth
// levels down, symbolic links to directories not followed) and takes files whose extension
// is exactly ".rpt". Events are pumped once per directory.
std::vector<ImportEntry> ListOldReports(const std::string& dir, bool recursive);

// "" for status 0, "успешно" for 1, "ошибка" for 2.
std::string ImportStatusText(int status);

// The path of an entry relative to the listed directory, as the list shows it to the
// command line ("sub/old.rpt").
std::string RelativeEntryPath(const std::string& dir, const std::string& path);
