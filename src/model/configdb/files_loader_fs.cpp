// Loader of a configuration database kept as a directory tree.
#include "model/configdb/files_loader_fs.h"

#include "model/configdb/db_names.h"
#include "model/configdb/tree_walk.h"
#include "platform/files.h"

namespace {

// Names are compared by SameText, the same rule for every kind's directory.
bool HasSubdirectory(const TreeLevel& level, const std::string& name) {
    for (const std::string& d : level.directories)
        if (SameText(d, name))
            return true;
    return false;
}

// True only when every kind from 0 to kDbFileKindCount-1 has its directory at this one level.
bool HasDatabaseSubdirectories(const TreeLevel& level) {
    for (int kind = 0; kind < kDbFileKindCount; ++kind)
        if (!HasSubdirectory(level, DbKindDirectory(kind)))
            return false;
    return true;
}

}  // namespace

bool tKesh_BDZemra_FilesLoader_FS::Detect() {
    // Resetting first means a failed call leaves no result from an earlier one.
    detected_ = false;
    fileCount_ = 0;
    std::string found;
    bool complete = WalkTreeBreadthFirst(
        path_,
        [&](const std::string& dir, const TreeLevel& level) {
            if (!HasDatabaseSubdirectories(level))
                return true;
            found = dir;
            detected_ = true;
            return false;
        },
        kMaxDetectDirectories);
    // False comes only from reaching the directory cap; a stop by the visitor counts as complete.
    if (!complete)
        AddProblem("Каталог BD-Zemra не найден в первых " + std::to_string(kMaxDetectDirectories) +
                   " каталогах \"" + path_ + "\"");
    if (!detected_)
        return false;
    // An empty found means the root itself qualified and the path stays; otherwise the match, such
    // as "x/BD", is joined onto the path.
    if (!found.empty())
        path_ = JoinPath(path_, found);
    std::vector<std::string> files;
    ListFiles(files);
    // Only files of a database kind are counted.
    fileCount_ = files.size();
    return true;
}

void tKesh_BDZemra_FilesLoader_FS::SetPath(const std::string& path) {
    path_ = path;
}

bool tKesh_BDZemra_FilesLoader_FS::Readable() const {
    return DirectoryExists(path_);
}

MemoryStream* tKesh_BDZemra_FilesLoader_FS::GetStream(const std::string& name) {
    // The case-blind lookup yields one relative name, so calls that differ in case or directory
    // reach the same cached stream.
    const std::string found = FirstFileNamed(name);
    if (found.empty())
        return nullptr;
    if (MemoryStream* cached = EntryNamed(found))
        return cached;
    return LoadNamed(found);
}

std::string tKesh_BDZemra_FilesLoader_FS::FirstFileNamed(const std::string& name) {
    const std::string key = UpperCase(FileNamePart(name));
    // fresh records whether this call made the listing, so a name that is not found causes at most
    // one relisting, and a listing made just now is not repeated.
    const bool fresh = !treeListed_;
    if (fresh)
        ListTree();
    auto found = firstFileByName_.find(key);
    if (found == firstFileByName_.end() && !fresh) {
        ListTree();  // the file may have come since the tree was listed
        found = firstFileByName_.find(key);
    }
    return found == firstFileByName_.end() ? "" : found->second;
}

void tKesh_BDZemra_FilesLoader_FS::ListTree() {
    // Every file is indexed here, not only database kinds, so a file such as "version.txt" can be
    // found; clearing first removes files that have gone.
    firstFileByName_.clear();
    WalkTreeBreadthFirst(path_, [&](const std::string& dir, const TreeLevel& level) {
        for (const std::string& f : level.files)
            firstFileByName_.try_emplace(UpperCase(f), JoinRelative(dir, f));
        return true;
    });
    treeListed_ = true;
}

void tKesh_BDZemra_FilesLoader_FS::ListFiles(std::vector<std::string>& list) {
    list.clear();
    WalkTreeBreadthFirst(path_, [&](const std::string& dir, const TreeLevel& level) {
        for (const std::string& f : level.files) {
            std::string rel = JoinRelative(dir, f);
            // A negative kind means the file is not a database file and is left out.
            if (DatabaseFileKind(rel) >= 0)
                list.push_back(std::move(rel));
        }
        return true;
    });
}

MemoryStream* tKesh_BDZemra_FilesLoader_FS::LoadNamed(const std::string& relativeName) {
    // A name that IsInsideRelativeName rejects is refused before any access to the file.
    if (!IsInsideRelativeName(relativeName))
        return nullptr;
    const std::string full = JoinPath(path_, relativeName);
    // One look for the kind and the size; the file itself is then read with one open.
    const std::optional<uint64_t> size = RegularFileSize(full);
    // No size means the path is absent or not a regular file.
    if (!size)
        return nullptr;
    if (!WithinLimits(relativeName, *size))
        return nullptr;
    // The cap is given to the read too, since the size was looked up separately from the read.
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(full, kMaxDbEntryBytes);
    if (!bytes) {
        SkipFile(relativeName, "не удалось прочитать");
        return nullptr;
    }
    // Keeping the entry under its relative name matches the key GetStream looks up in the cache.
    return Keep(relativeName, std::move(*bytes));
}
