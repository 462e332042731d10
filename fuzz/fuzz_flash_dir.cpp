// Fuzz target: a flash-disk directory made from the input (each part a file: its name on the
// first line, its bytes after), listed, searched for the newest set of archive files and for
// the files covering report periods.
#include <cstddef>
#include <cstdint>

#include "model/flash/find_archive_files.h"
#include "model/flash/find_archive_set.h"
#include "model/flash/list_archive_dir.h"
#include "platform/files.h"
#include "scratch_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = WriteFuzzTree("Flash", data, size);

    for (int range : {kAllArchiveKinds, kAnyFile, int(size % 5)}) {
        for (const std::string& file : ListArchiveDir(dir, range, true, true).Files)
            ArchiveNameNumber(ExtractFileName(file));
    }
    ArchiveSet names{};
    std::string message;
    FindArchiveSet(names, dir, message);
    const TDateTime start = EncodeDateTime(2024, 3, 1, 0, 0, 0);
    for (int kind = 0; kind < 5; ++kind)
        FindArchiveFiles(dir, kind, start, start + 10);
    return 0;
}
