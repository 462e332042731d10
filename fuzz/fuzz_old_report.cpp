// Fuzz target: an old report file (.rpt) with the header and signature files beside it: three
// parts, saved as r.rpt, head.txt and sub.txt of one directory. The file is listed, read and
// imported as a report form and a module report file.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "batch/import/import_list.h"
#include "batch/import/import_run.h"
#include "platform/files.h"
#include "scratch_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = FuzzParts(data, size);
    WriteFuzzFile("old/r.rpt", parts[0]);
    WriteFuzzFile("old/head.txt", FuzzPart(parts, 1));
    WriteFuzzFile("old/sub.txt", FuzzPart(parts, 2));
    const std::string reportsDir = JoinPath(FuzzScratchDir(), "Reports");
    const std::string moduleDir = JoinPath(FuzzScratchDir(), "Module");
    std::filesystem::remove_all(reportsDir);
    std::filesystem::remove_all(moduleDir);
    std::filesystem::create_directories(reportsDir);
    std::filesystem::create_directories(JoinPath(moduleDir, "Reports"));

    std::vector<ImportEntry> entries = ListOldReports(JoinPath(FuzzScratchDir(), "old"), false);
    for (ImportEntry& entry : entries)
        entry.Checked = true;
    const ImportModule module{moduleDir, "", 0x07A1};
    RunImport(entries, reportsDir, &module);
    return 0;
}
