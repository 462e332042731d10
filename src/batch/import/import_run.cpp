// Running the import over the ticked entries of the list.
#include "batch/import/import_run.h"

#include "batch/import/import_writer.h"
#include "batch/import/old_report_file.h"

void ImportOldReport(ImportEntry& entry, const std::string& reportsDir,
                     const ImportModule* module) {
    entry.Descriptor.clear();
    entry.ModuleReport.clear();
    OldReport report;
    if (!ReadOldReport(entry.Path, report)) {
        entry.Status = kImportFailed;
        return;
    }
    entry.Status = WriteImportedDescriptor(report, reportsDir, entry.Descriptor);
    if (module && entry.Status == kImportDone)
        entry.Status = WriteImportedModuleReport(report, module->Directory, entry.Descriptor,
                                                 entry.ModuleReport);
}

int RunImport(std::vector<ImportEntry>& entries, const std::string& reportsDir,
              const ImportModule* module, const std::function<void(size_t)>& entryDone) {
    int imported = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].Checked)
            continue;
        ImportOldReport(entries[i], reportsDir, module);
        ++imported;
        if (entryDone)
            entryDone(i);
    }
    return imported;
}

std::string ImportClosingMessage(int imported) {
    if (imported == 0)
        return "Выберите файл";
    return "Импорт выполнен. Вы можете изменить связь отчета с модулем в меню \"Настройка "
           "отчета\"";
}
