// Saving the blank as a PDF file.
#include "output/print/pdf_save.h"

#include <filesystem>
#include <system_error>

#include "output/print/print_bridge.h"
#include "output/render/pdf_export.h"
#include "platform/file_search.h"
#include "platform/files.h"
#include "reports/path_names.h"

namespace {

// The working directory, where a file goes when the directory field is empty.
std::string WorkingDirectory() {
    // If the current directory cannot be read, "." is used instead.
    std::error_code failure;
    const std::filesystem::path dir = std::filesystem::current_path(failure);
    return failure ? "." : PathUtf8(dir);
}

// reason starts with its separator (": "), as CreateDirectoryPath gives it.
PdfSaveResult Failed(PdfSaveResult result, const std::string& reason) {
    // Path and the other fields of result are kept, so a failure after the path is built still
    // names it.
    result.Error = "Ошибка экспорта в PDF" + reason;
    return result;
}

}  // namespace

PdfSaveResult ExportPdf(const PrintState& state, Prompts& prompts) {
    PdfSaveResult result;
    const std::string& name = state.RepO.PdfFileName;
    const std::string& dir = state.RepO.PdfDir;
    // A name of only spaces counts as empty: NoName is set and there is no error.
    if (Trim(name).empty()) {
        result.NoName = true;
        return result;
    }
    std::string message;
    // CheckPathName's message has no separator, unlike CreateDirectoryPath's, so ": " is added
    // here.
    if (!CheckPathName(name, message))
        return Failed(result, ": " + message);
    // The directory is created before the overwrite prompt and the export. It stays even when the
    // user cancels or the export fails.
    if (!dir.empty() && !CreateDirectoryPath(dir, message))
        return Failed(result, message);
    result.Path = JoinPath(dir.empty() ? WorkingDirectory() : dir, name);
    // The extension is compared exactly, so a name such as "report.PDF" gets ".pdf" appended.
    if (ExtractFileExt(name) != ".pdf")
        result.Path += ".pdf";
    // A refused overwrite returns with Path set, Written false and Error empty, so PdfSaveStatus
    // gives "".
    if (FileExists(result.Path) &&
        prompts.Ask("Подтверждение", "Такой файл уже существует. Заменить?",
                    PromptButtons::OkCancel, PromptIcon::Question) != PromptAnswer::Ok)
        return result;
    std::string error;
    // This calls the three-argument ExportPdf from pdf_export.h with the prepared blank.
    if (!ExportPdf(PrepareBlank(state), result.Path, error))
        return Failed(result, ": " + error);
    result.Written = true;
    return result;
}

// Written is checked first, then NoName; anything else shows Error, which is empty after a refused
// overwrite.
std::string PdfSaveStatus(const PdfSaveResult& result) {
    if (result.Written)
        return "Сохранено: " + result.Path;
    if (result.NoName)
        return "Не сохранено: не задано имя файла";
    return result.Error;
}
