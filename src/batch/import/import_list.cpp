// Listing the old report files of a directory, flat or nested.
#include "batch/import/import_list.h"

#include <filesystem>
#include <system_error>

#include "batch/import/old_report_file.h"
#include "platform/event_pump.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

ImportEntry MakeEntry(const std::string& dir, const std::string& name) {
    ImportEntry entry;
    entry.Path = JoinPath(dir, name);
    // Each entry gets its title from the old report file when it is listed.
    entry.Title = OldReportTitle(entry.Path);
    return entry;
}

bool IsSymlink(const std::string& path) {
    std::error_code ec;
    return fs::is_symlink(Utf8Path(path), ec);
}

void WalkOldReports(const std::string& dir, int depth, std::vector<ImportEntry>& entries) {
    // Pending events are handled once per directory visited, so a long walk still lets the window
    // respond.
    ProcessEvents();
    for (const DirEntry& e : ListDirectory(dir)) {
        const std::string path = JoinPath(dir, e.name);
        if (e.isDirectory) {
            // Subdirectories below kMaxImportSearchDepth are entered, but symbolic links to
            // directories are not, so a link loop cannot recurse.
            if (depth < kMaxImportSearchDepth && !IsSymlink(path))
                WalkOldReports(path, depth + 1, entries);
        } else if (ExtractFileExt(e.name) == ".rpt") {
            entries.push_back(MakeEntry(dir, e.name));
        }
    }
}

}  // namespace

// A recursive listing descends from the root at depth 0; a flat one lists only the files directly
// in dir.
std::vector<ImportEntry> ListOldReports(const std::string& dir, bool recursive) {
    std::vector<ImportEntry> entries;
    const std::string root = ExcludeTrailingPathDelimiter(dir);
    if (recursive) {
        WalkOldReports(root, 0, entries);
        return entries;
    }
    ProcessEvents();
    for (const DirEntry& e : ListDirectory(root))
        if (!e.isDirectory && SameText(ExtractFileExt(e.name), ".rpt"))
            entries.push_back(MakeEntry(root, e.name));
    return entries;
}

// Statuses other than done and failed get no text.
std::string ImportStatusText(int status) {
    switch (status) {
        case kImportDone:
            return "успешно";
        case kImportFailed:
            return "ошибка";
        default:
            return "";
    }
}

// The trailing delimiter keeps a sibling from matching: dir "/a/b" gives "c/x.rpt" for
// "/a/b/c/x.rpt", while "/a/bc/x.rpt" is returned unchanged.
std::string RelativeEntryPath(const std::string& dir, const std::string& path) {
    const std::string root = IncludeTrailingPathDelimiter(dir);
    return path.starts_with(root) ? path.substr(root.size()) : path;
}
