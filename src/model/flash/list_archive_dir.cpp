// Listing the archive files of a directory, with the integrity check.
#include "model/flash/list_archive_dir.h"

#include "model/flash/archive_image.h"
#include "model/flash/archive_kinds.h"
#include "platform/files.h"

namespace {
bool KindInRange(const std::string& name, int kindRange) {
    // kAnyFile takes every non-directory entry without looking at its name.
    if (kindRange == kAnyFile)
        return true;
    int kind = ArchiveKindOfExtension(name);
    // kAllArchiveKinds takes any archive extension, and any other value takes only that one kind.
    if (kindRange == kAllArchiveKinds)
        return kind >= 0;
    return kind >= 0 && kind == kindRange;
}
}  // namespace

bool ArchiveFileIntact(const std::string& fileName) {
    // The whole file is read into memory just for this check.
    return ArchiveImageIntact(LoadArchiveImage(fileName));
}

ArchiveDirListing ListArchiveDir(const std::string& dir, int kindRange, bool checkCrc,
                                 bool withSubdirectories) {
    ArchiveDirListing out;
    // prefix ends with a delimiter, so entry names are appended directly.
    std::string prefix = IncludeTrailingPathDelimiter(dir);
    for (const DirEntry& e : ListDirectory(dir)) {
        std::string path = prefix + e.name;
        // Directories are never filtered by kind; they are listed only when withSubdirectories is
        // set.
        if (e.isDirectory) {
            if (withSubdirectories)
                out.Subdirectories.push_back(path);
            continue;
        }
        if (!KindInRange(e.name, kindRange))
            continue;
        // Without checkCrc no file is opened, and every matching name goes to Files.
        if (checkCrc && !ArchiveFileIntact(path))
            out.Damaged.push_back(path);
        else
            out.Files.push_back(path);
    }
    return out;
}
