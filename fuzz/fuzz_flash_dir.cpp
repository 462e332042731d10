// Fuzz target: a flash-disk directory made from the input (each part a file: its name on the
// first line, its bytes after), listed, searched for the newest set of archive files and for
// the files covering report periods.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "model/flash/find_archive_files.h"
#include "model/flash/find_archive_set.h"
#include "model/flash/list_archive_dir.h"
#include "platform/files.h"
#include "scratch_input.h"

namespace {

// A plain file name of the directory itself, or "" for anything else.
std::string SafeName(std::string_view name) {
    if (name.empty() || name.size() > 40 || name == "." || name == ".." ||
        name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_."
                               "-") != std::string_view::npos)
        return "";
    return std::string(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = JoinPath(FuzzScratchDir(), "Flash");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (std::string_view part : FuzzParts(data, size)) {
        const size_t end = part.find('\n');
        const std::string name = SafeName(part.substr(0, end));
        if (!name.empty())
            WriteFuzzFile("Flash/" + name,
                          end == std::string_view::npos ? "" : part.substr(end + 1));
    }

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
