// One import run over the list of old report files, and its closing message.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "batch/import/import_list.h"
#include "batch/import/import_modules.h"

// Imports one old report file: a report descriptor into reportsDir and, when module is given,
// that module's report file. Sets the entry's status and the paths written. An old file that
// cannot be read fails without writing anything; a failed module report file leaves the
// descriptor in place.
void ImportOldReport(ImportEntry& entry, const std::string& reportsDir, const ImportModule* module);

// Imports the ticked entries in list order; entryDone is called with the index of each entry
// once its status is set. Returns the number of entries imported (ticked ones). The run keeps
// a journal in reportsDir until it ends (ImportJournal): run again after being killed, it
// imports only the files it had not finished, and a form it had begun keeps its number, so the
// forms and module report files end as an uninterrupted run leaves them.
int RunImport(std::vector<ImportEntry>& entries, const std::string& reportsDir,
              const ImportModule* module, const std::function<void(size_t)>& entryDone = {});

// The message shown when a run ends: "Выберите файл" when no entry was ticked, otherwise
// the note that the import is done.
std::string ImportClosingMessage(int imported);
