// Fuzz target: the report library as a directory (each part of the input a file of it,
// scratch_input.h): its index read for every identifier it lists, the reports of the first
// entries installed and their module report files copied, the first entry copied as a new
// module; then the index rebuilt from the library's task queues.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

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

    // The first few entries reach every branch; each one walks its directory and reads its
    // files, so a library of many entries would only make the target slow.
    constexpr size_t kEntries = 3;
    std::vector<std::string> entries;
    for (const std::string& identifier : IniFile(JoinPath(library, "replib.ini")).ReadSections()) {
        for (const std::string& entry : FindLibraryEntries(identifier, library))
            if (entries.size() < kEntries)
                entries.push_back(entry);
    }
    for (std::string& entry : entries) {
        InstallLibraryReports(entry, library, reportsDir);
        CopyModuleReports(entry, JoinPath(modulesDir, "M"));
    }
    if (!entries.empty())
        CopyLibraryEntry(entries.front(), 1, 0x1234, "Копия", 0x07A1, modulesDir);
    RebuildLibraryIndex(library);
    return 0;
}
