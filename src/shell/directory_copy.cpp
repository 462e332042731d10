// Copying the contents of a report-forms or modules directory to another place.
#include "shell/directory_copy.h"

#include <filesystem>
#include <system_error>

#include "platform/file_search.h"
#include "platform/files.h"

namespace fs = std::filesystem;

// SearchAborted is a shared flag that the path dialog's search buttons also set, so it is cleared
// first; otherwise an abort left over from an earlier search could cut this listing short.
std::vector<std::string> ListFilesToCopy(const std::string& dir) {
    SearchAborted = false;
    return FindFilesRecursive(dir, "", false, nullptr);
}

namespace {

// Where one file goes; "" when it does not lie under fromDir.
std::string TargetOf(const std::string& file, const std::string& fromDir, const std::string& toDir,
                     bool flatten) {
    // Flattened, each file lands directly in toDir under its own name. Two files with the same
    // name from different subdirectories get the same target, and the one later in the list
    // replaces the earlier.
    if (flatten)
        return JoinPath(toDir, ExtractFileName(file));
    const fs::path relative =
        Utf8Path(file).lexically_relative(Utf8Path(ExcludeTrailingPathDelimiter(fromDir)));
    // Example: fromDir "/a/r/" and file "/a/r/x/f.txt" give "x/f.txt", so the target is
    // toDir/x/f.txt. A file outside fromDir gives a path starting with "..", and "" marks it as
    // not copyable.
    if (relative.empty() || *relative.begin() == "..")
        return "";
    return JoinPath(toDir, PathUtf8(relative));
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // fs::equivalent reports an error when either path does not exist, so a missing target counts
    // as a different file.
    return fs::equivalent(Utf8Path(a), Utf8Path(b), ec) && !ec;
}

// An empty target is a failure. Copying a file onto itself succeeds without touching it. The
// target's parent directory is created before the copy.
bool CopyOne(const std::string& file, const std::string& target) {
    if (target.empty())
        return false;
    if (SameFile(file, target))
        return true;
    std::string message;
    return CreateDirectoryPath(ExcludeTrailingPathDelimiter(ExtractFilePath(target)), message) &&
           CopyFileOverwrite(file, target);
}

}  // namespace

bool CopyFilesTo(const std::vector<std::string>& files, const std::string& fromDir,
                 const std::string& toDir, bool flatten) {
    bool ok = true;
    for (const std::string& file : files)
        ok = CopyOne(file, TargetOf(file, fromDir, toDir, flatten)) && ok;
    return ok;
}
