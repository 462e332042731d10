// Listing and copying the files of a module directory.
#include "screens/link/tree_copy.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/file_search.h"
#include "platform/files.h"
#include "reports/atomic_copy.h"

namespace fs = std::filesystem;

// The walk is breadth-first. Each pass reads every directory of one level and gathers its
// subdirectories for the next pass, so all shallower files are listed before deeper ones.
std::vector<std::string> FilesBelow(const std::string& dir, bool& complete) {
    complete = true;
    std::vector<std::string> files;
    std::vector<std::string> level = {""};
    while (!level.empty()) {
        std::vector<std::string> next;
        for (const std::string& rel : level) {
            std::error_code ec;
            fs::directory_iterator it(Utf8Path(rel.empty() ? dir : JoinPath(dir, rel)), ec);
            // An unreadable directory marks the list incomplete and is skipped. The remaining
            // directories are still read.
            if (ec) {
                complete = false;
                continue;
            }
            std::vector<std::pair<std::string, bool>> entries;
            for (fs::directory_iterator end; it != end; it.increment(ec)) {
                if (ec) {
                    complete = false;
                    break;
                }
                std::error_code st;
                // symlink_status does not follow links, so a link is neither a regular file nor a
                // directory and is dropped.
                const fs::file_status s = it->symlink_status(st);
                if (!st && (fs::is_regular_file(s) || fs::is_directory(s)))
                    entries.emplace_back(PathUtf8(it->path().filename()), fs::is_directory(s));
            }
            // The pairs are sorted by name first, so each directory's entries come in byte order
            // of their names.
            std::sort(entries.begin(), entries.end());
            for (const auto& [name, isDir] : entries)
                (isDir ? next : files).push_back(rel.empty() ? name : rel + "/" + name);
        }
        level = std::move(next);
    }
    return files;
}

std::string CopyFilesBelow(const std::string& fromDir, const std::vector<std::string>& files,
                           const std::function<std::string(const std::string&)>& target) {
    std::string failed;
    for (const std::string& rel : files) {
        const std::string from = JoinPath(fromDir, rel);
        const std::string to = target(rel);
        std::string message;
        const bool ok =
            CreateDirectoryPath(ExtractFilePath(to), message) && CopyFileAtomic(from, to);
        // Only the first failure is kept. The remaining files are still tried.
        if (!ok && failed.empty())
            failed = from;
    }
    return failed;
}
