// Fuzz target: the report library as a directory (each part of the input a file of it,
// scratch_input.h): its index read for every identifier it lists, each entry's reports
// installed, the entry copied as a new module and its module report files copied; then the
// index rebuilt from the library's task queues.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz_db.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "reports/library_copy.h"
#include "reports/library_index.h"
#include "scratch_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzDbRoot();
    const std::string library = WriteFuzzTree("replib", data, size);
    const std::string reportsDir = JoinPath(FuzzScratchDir(), "Reports");
    const std::string modulesDir = JoinPath(FuzzScratchDir(), "Modules");
    std::filesystem::remove_all(reportsDir);
    std::filesystem::remove_all(modulesDir);
    std::filesystem::create_directories(reportsDir);
    std::filesystem::create_directories(JoinPath(modulesDir, "M/Reports"));
    ScriptedPrompts prompts;
    ScopedPrompts scoped(prompts);

    bool copied = false;
    for (const std::string& identifier : IniFile(JoinPath(library, "replib.ini")).ReadSections()) {
        for (std::string entry : FindLibraryEntries(identifier, library)) {
            InstallLibraryReports(entry, library, reportsDir);
            CopyModuleReports(entry, JoinPath(modulesDir, "M"));
            // One copy reaches every branch of it; each copy loads the entry's task queue.
            if (!copied)
                copied = CopyLibraryEntry(entry, 1, 0x1234, "Копия", 0x07A1, modulesDir);
        }
    }
    RebuildLibraryIndex(library);
    return 0;
}
