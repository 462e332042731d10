// Building a directory in a stage beside it and putting it in place with one rename.
#include "platform/staged_directory.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// Whether no process with the number of the stage's maker runs any more.
bool MakerGone(const std::string& entry, const std::string& prefix) {
    // Entries that do not start with this name's stage prefix belong to other directories and are
    // never touched.
    if (entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    int pid = 0;
    const char* first = entry.data() + prefix.size();
    // For example, with prefix ".logs.stage-" the entry ".logs.stage-4312-aB3xYz" gives pid 4312,
    // and end stops at the '-'.
    const auto [end, ec] = std::from_chars(first, entry.data() + entry.size(), pid);
    // Signal 0 only probes whether the process exists. Only ESRCH counts as gone, so a process
    // that exists but may not be signalled (EPERM) keeps its stage.
    return ec == std::errc() && end != first && *end == '-' && pid > 0 && ::kill(pid, 0) != 0 &&
           errno == ESRCH;
}

// Removes the stages of name whose makers were killed before they could remove them.
void RemoveOrphanStages(const std::string& parent, const std::string& prefix) {
    std::error_code ec;
    // An error while listing ends the scan quietly: orphaned stages are then left in place, and
    // the constructor goes on.
    for (fs::directory_iterator it(fs::path(parent), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        // Only real directories are removed; an entry that is a link is left alone even when it
        // points to a directory.
        if (MakerGone(it->path().filename().string(), prefix) && it->is_directory(entryError) &&
            !it->is_symlink(entryError))
            fs::remove_all(it->path(), entryError);
    }
}

}  // namespace

StagedDirectory::StagedDirectory(const std::string& parent, const std::string& name)
    : name_(name), target_(JoinPath(parent, name)) {
    const std::string prefix = "." + name + ".stage-";
    RemoveOrphanStages(parent, prefix);
    // The process id in the name lets a later run judge whether this stage's maker still runs.
    // mkdtemp replaces the six X's in place, which is why root is a writable copy.
    std::string root = JoinPath(parent, prefix + std::to_string(::getpid()) + "-XXXXXX");
    if (!mkdtemp(root.data()))
        return;
    std::error_code ec;
    // The stage starts as a copy of the present directory, so Commit swaps in a whole tree.
    // copy_symlinks copies links as links rather than their targets.
    if (DirectoryExists(target_))
        fs::copy(fs::path(target_), fs::path(JoinPath(root, name)),
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    else
        fs::create_directory(fs::path(JoinPath(root, name)), ec);
    // A half-built stage is removed and root_ stays empty, so Ok() is false and Commit returns
    // false.
    if (ec) {
        fs::remove_all(fs::path(root), ec);
        return;
    }
    // root_ is set only once the stage is complete; it is the only sign of success.
    root_ = root;
}

StagedDirectory::~StagedDirectory() {
    // After an exchanging Commit the stage holds the old directory, so this removes it.
    if (!root_.empty())
        RemoveDirectoryTree(root_);
}

std::string StagedDirectory::Dir() const {
    return JoinPath(root_, name_);
}

bool StagedDirectory::Commit() {
    if (root_.empty())
        return false;
    const std::string built = Dir();
    // RENAME_NOREPLACE succeeds only when nothing is at target_ yet. Otherwise RENAME_EXCHANGE
    // swaps the two directories in one step, leaving the old one in the stage for the destructor.
    // When both fail, target_ is untouched.
    if (::renameat2(AT_FDCWD, built.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    return ::renameat2(AT_FDCWD, built.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0;
}
