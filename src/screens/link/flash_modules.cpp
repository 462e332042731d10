// Finding modules among the archive files of a directory tree.
#include "screens/link/flash_modules.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>

#include "model/binary/le_fields.h"
#include "model/flash/check_archive.h"
#include "model/flash/list_archive_dir.h"
#include "platform/files.h"
#include "screens/link/module_types.h"

namespace {
// The scan reports progress in steps of 5 for each block of 500 scanned directories; for example,
// 1000 scanned directories give two calls of progress(5).
constexpr int kDirectoriesPerStep = 500;
constexpr int kProgressStep = 5;

// A directory's identity, so a tree reached twice (a bind mount, a link) is scanned once.
std::string Identity(const std::string& dir) {
    // If canonical fails, the path text as given becomes the identity, so such a directory is
    // still scanned only once under that spelling.
    std::error_code ec;
    const auto canonical = std::filesystem::canonical(Utf8Path(dir), ec);
    return ec ? dir : PathUtf8(canonical);
}

bool IsLink(const std::string& path) {
    std::error_code ec;
    // The trailing delimiter is dropped because "link/" names the target directory rather than the
    // link itself. On an error the result is false, so the entry is treated as a plain directory
    // and queued.
    return std::filesystem::is_symlink(Utf8Path(ExcludeTrailingPathDelimiter(path)), ec);
}
}  // namespace

void FillFlashModules(const std::vector<std::string>& files,
                      const std::vector<std::string>& moduleTypes,
                      std::vector<FlashModule>& modules) {
    // The set is local to each call, so a module repeated in another directory, and so in another
    // call, is listed again.
    std::set<std::pair<uint16_t, uint16_t>> seen;
    for (const std::string& file : files) {
        const ArchiveFileInfo info = CheckArchiveFile(file);
        if (!info.Valid())
            continue;
        const std::string type = ModuleTypeText(moduleTypes, info.ModuleNumber);
        // The type check comes first and short-circuits, so a file of unknown type never claims
        // the (ModuleWord, ModuleNumber) key of a later file.
        if (type.empty() || !seen.insert({info.ModuleWord, info.ModuleNumber}).second)
            continue;
        modules.push_back({file, Hex4(info.ModuleWord), type, info.ModuleNumber, info.SeriesId});
    }
}

FlashScan ReadFlashDirectory(const std::string& dir, const std::vector<std::string>& moduleTypes,
                             const std::function<void(int)>& progress) {
    FlashScan scan;
    // Subdirectories are pushed at the back and popped from the front, so directories are scanned
    // breadth-first, level by level.
    std::deque<std::string> pending{dir};
    std::set<std::string> scanned;
    int count = 0;
    while (!pending.empty()) {
        const std::string next = pending.front();
        pending.pop_front();
        // Revisits are skipped before counting, so progress counts only directories actually
        // listed.
        if (!scanned.insert(Identity(next)).second)
            continue;
        const ArchiveDirListing listing = ListArchiveDir(next, kAllArchiveKinds, true, true);
        FillFlashModules(listing.Files, moduleTypes, scan.Modules);
        // Damaged files are collected across all directories in scan order.
        scan.Damaged.insert(scan.Damaged.end(), listing.Damaged.begin(), listing.Damaged.end());
        for (const std::string& sub : listing.Subdirectories)
            if (!IsLink(sub))
                pending.push_back(sub);
        if (++count % kDirectoriesPerStep == 0 && progress)
            progress(kProgressStep);
    }
    return scan;
}
