// Breadth-first walk of a directory tree that never follows symlinked directories.
#include "model/configdb/tree_walk.h"

#include <algorithm>
#include <deque>
#include <filesystem>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// An error while listing ends the listing with what was read so far, so a directory that cannot be
// opened gives an empty level.
TreeLevel ReadLevel(const fs::path& dir) {
    TreeLevel level;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        // A symlinked directory is not entered, so a link loop cannot make the walk endless.
        if (it->is_symlink(typeEc)) {
            // is_regular_file follows the link, so a link to a file counts as a file, while a link
            // to a directory is left out.
            if (fs::is_regular_file(it->path(), typeEc))
                level.files.push_back(PathUtf8(it->path().filename()));
        } else if (it->is_directory(typeEc)) {
            level.directories.push_back(PathUtf8(it->path().filename()));
        } else if (it->is_regular_file(typeEc)) {
            level.files.push_back(PathUtf8(it->path().filename()));
        }
    }
    // Sorting makes the order independent of the file system, so the "first" choices of callers
    // come out the same on every run.
    std::sort(level.files.begin(), level.files.end());
    std::sort(level.directories.begin(), level.directories.end());
    return level;
}

}  // namespace

bool WalkTreeBreadthFirst(const std::string& root, const TreeVisitor& visit,
                          size_t maxDirectories) {
    // The empty name stands for the root; deeper directories are kept relative to it.
    std::deque<std::string> pending{""};
    size_t visited = 0;
    while (!pending.empty()) {
        // The cap is checked before each visit: with a cap of 2, the root and one subdirectory are
        // visited, and false is returned if more are pending.
        if (visited == maxDirectories)
            return false;
        ++visited;
        std::string rel = std::move(pending.front());
        pending.pop_front();
        TreeLevel level = ReadLevel(rel.empty() ? Utf8Path(root) : Utf8Path(root) / rel);
        // A stop asked for by the visitor counts as a finished walk.
        if (!visit(rel, level))
            return true;
        for (const std::string& d : level.directories)
            pending.push_back(JoinRelative(rel, d));
    }
    return true;
}

std::string JoinRelative(const std::string& dir, const std::string& name) {
    // Joining "ALG" and "a.alg" gives "ALG/a.alg", and joining "" and "a.alg" gives "a.alg".
    return dir.empty() ? name : dir + "/" + name;
}
