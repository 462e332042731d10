// An import asked for without the window: which old report files, into which directories.
#pragma once

#include <string>
#include <vector>

#include "batch/import/import_list.h"

struct ImportRequest {
    std::string FromDir;             // the directory the window's directory box would name
    bool Recursive = false;          // "Искать во вложенных каталогах"
    std::vector<std::string> Files;  // paths relative to FromDir as listed; empty: every file
    std::string ReportsDir;          // where the descriptors go
    std::string ModuleDir;           // the module to link the reports to; "" for none
};

// Lists the old report files as the window does, ticks all of them or those named, and imports
// them in list order. Returns "" and fills entries (every listed file, with its outcome) when
// the request could be run; otherwise the reason, and nothing is written: FromDir or ReportsDir is
// not a directory, a named file is not in the listing, no file is to be imported, or ModuleDir is
// not a module directory (one holding a task-queue file).
std::string RunImportRequest(const ImportRequest& request, std::vector<ImportEntry>& entries);
