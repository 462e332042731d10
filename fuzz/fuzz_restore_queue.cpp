// Fuzz target: rebuilding a task queue from flash-disk archive files (each part of the input a
// file of the recorder directory, scratch_input.h): from the first file on its own and from the
// newest set of the directory, against the demo configuration database.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz_db.h"
#include "model/flash/restore_queue.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "scratch_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& db = FuzzDbRoot();
    const std::string flash = WriteFuzzTree("Flash", data, size);
    const std::string output = JoinPath(FuzzScratchDir(), "Restored");
    std::filesystem::remove_all(output);
    std::filesystem::create_directories(output);
    ScriptedPrompts prompts;
    ScopedPrompts scoped(prompts);
    // One file of the input on its own (each file would repeat the work on inputs of many),
    // then the newest set of the directory.
    for (const DirEntry& e : ListDirectory(flash)) {
        if (!e.isDirectory) {
            RestoreQueueFromFile(JoinPath(flash, e.name), db, output, "Q", "q", "");
            break;
        }
    }
    RestoreQueueFromDir(flash, db, output, "Q", "q", "");
    return 0;
}
