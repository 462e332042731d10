// Running the import over the ticked entries of the list.
#include "batch/import/import_run.h"

#include "batch/import/import_journal.h"
#include "batch/import/import_writer.h"
#include "batch/import/old_report_file.h"
#include "output/table/build_table.h"

namespace {

// Imports one file, taking up what an earlier killed run noted in the journal (when there is
// one): a finished file keeps its outcome, a begun one its number.
void ImportNoted(ImportEntry& entry, const std::string& reportsDir, const ImportModule* module,
                 ImportJournal* journal) {
    if (const ImportEntry* finished = journal ? journal->Finished(entry.Path) : nullptr) {
        entry.Status = finished->Status;
        entry.Descriptor = finished->Descriptor;
        entry.ModuleReport = finished->ModuleReport;
        entry.Error.clear();
        return;
    }
    entry.Descriptor.clear();
    entry.ModuleReport.clear();
    entry.Error.clear();
    OldReport report;
    if (!ReadOldReport(entry.Path, report)) {
        entry.Status = kImportFailed;
        return;
    }
    // A form no report could be built from is not made at all.
    entry.Error = ColumnLimitText(report.Columns.size());
    if (!entry.Error.empty()) {
        entry.Status = kImportFailed;
        return;
    }
    std::optional<int> number = journal ? journal->Begun(entry.Path) : std::nullopt;
    if (!number) {
        number = NextImportNumber(reportsDir);
        if (number && journal)
            journal->Begin(entry.Path, *number);
    }
    entry.Status = WriteImportedDescriptor(report, reportsDir, number, entry.Descriptor);
    if (module && entry.Status == kImportDone)
        entry.Status = WriteImportedModuleReport(report, module->Directory, entry.Descriptor,
                                                 entry.ModuleReport);
    if (journal && entry.Status == kImportDone)
        journal->Finish(entry);
}

}  // namespace

void ImportOldReport(ImportEntry& entry, const std::string& reportsDir,
                     const ImportModule* module) {
    ImportNoted(entry, reportsDir, module, nullptr);
}

int RunImport(std::vector<ImportEntry>& entries, const std::string& reportsDir,
              const ImportModule* module, const std::function<void(size_t)>& entryDone) {
    ImportJournal journal(reportsDir, module ? module->Directory : "");
    int imported = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].Checked)
            continue;
        ImportNoted(entries[i], reportsDir, module, &journal);
        ++imported;
        if (entryDone)
            entryDone(i);
    }
    journal.Close();
    return imported;
}

std::string ImportClosingMessage(int imported) {
    if (imported == 0)
        return "Выберите файл";
    return "Импорт выполнен. Вы можете изменить связь отчета с модулем в меню \"Настройка "
           "отчета\"";
}
