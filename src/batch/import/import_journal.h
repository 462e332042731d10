// What an import run has done so far, kept beside the report forms so that a run killed
// half-way can be run again: the files it finished are not imported a second time, and a form
// it had begun keeps the number it was given.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "batch/import/import_list.h"

class ImportJournal {
  public:
    // The journal of reportsDir (".import-journal" there). One left by a killed run into the
    // same module (moduleDir, "" for none) is taken up; any other is started afresh.
    ImportJournal(const std::string& reportsDir, const std::string& moduleDir);

    // The entry as a finished earlier run left it (status and paths), when it did.
    const ImportEntry* Finished(const std::string& rptPath) const;
    // The descriptor number an earlier run began writing the file's form under, when it did.
    std::optional<int> Begun(const std::string& rptPath) const;

    // Notes, before the file's form is written, the number it gets; and that the entry is done.
    // False when the journal could not be written (the import goes on without it).
    bool Begin(const std::string& rptPath, int number);
    bool Finish(const ImportEntry& entry);

    // The run is over: the journal is removed.
    void Close();

  private:
    bool Save();

    std::string path_;
    std::string moduleDir_;
    std::map<std::string, int> begun_;
    std::map<std::string, ImportEntry> finished_;
};
