// libFuzzer target: archive file checking, block listing and reading on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/flash/check_archive.h"
#include "model/flash/list_archive_blocks.h"
#include "model/flash/list_archive_dir.h"
#include "model/flash/read_archive.h"
#include "scratch_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file =
        WriteFuzzFile("ARC_0001C.HNS", std::string_view(reinterpret_cast<const char*>(data), size));
    ArchiveFileInfo info = CheckArchiveFile(file);
    ArchiveFileIntact(file);
    std::vector<std::string> rows;
    ListArchiveBlocks(file, rows, true);
    ListArchiveBlocks(file, rows, false);

    // The kind and block id to read come from the bytes after the headers, where they vary.
    int kind = size > 33 ? data[32] % 5 : 0;
    uint16_t blockId = size > 33 ? static_cast<uint16_t>(data[32] | (data[33] << 8)) : 0;
    TDateTime from = info.FileTime - 30, to = size % 2 ? 0 : info.FileTime;
    try {
        ReadArchiveFile(file, blockId, kind, from, to);
        ReadArchiveFile(file, blockId, (kind + 2) % 5, 0, 0);
    } catch (const ArchiveReadError&) {
        // A file shorter than it announces: the documented outcome.
    }
    return 0;
}
