// Checking, before any work is done, that an output file of velorm-cli can be written.
#include "cli/output_path.h"

#include <unistd.h>

#include "platform/files.h"

namespace {

// Whether a file can be made in dir, found by making one and removing it: the permission bits
// alone do not tell (root passes them, yet cannot write into /proc or a read-only mount).
bool CanCreateIn(const std::string& dir) {
    std::string probe = IncludeTrailingPathDelimiter(dir) + ".velorm-probe-XXXXXX";
    const int fd = mkstemp(probe.data());
    if (fd < 0)
        return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

}  // namespace

std::string OutputPathProblem(const std::string& path) {
    if (path.empty())
        return "no file name given";
    if (DirectoryExists(path))
        return path + " is a directory";
    std::string dir = ExcludeTrailingPathDelimiter(ExtractFilePath(path));
    if (dir.empty())
        dir = ExtractFilePath(path).empty() ? "." : "/";
    if (!DirectoryExists(dir))
        return "directory " + dir + " does not exist";
    const long nameMax = pathconf(dir.c_str(), _PC_NAME_MAX);
    if (nameMax > 0 && static_cast<long>(ExtractFileName(path).size()) > nameMax)
        return "cannot write " + path + ": the file name is longer than " +
               std::to_string(nameMax) + " bytes";
    if (!CanCreateIn(dir) || (FileExists(path) && access(path.c_str(), W_OK) != 0))
        return "cannot write " + path;
    return "";
}

std::string OutputDirProblem(const std::string& dir) {
    if (dir.empty())
        return "no folder given";
    std::string existing = ExcludeTrailingPathDelimiter(dir);
    while (!existing.empty() && !DirectoryExists(existing)) {
        if (FileExists(existing))
            return existing + " is not a directory";
        const std::string parent = ExcludeTrailingPathDelimiter(ExtractFilePath(existing));
        existing = parent == existing ? "" : parent;
    }
    if (existing.empty())
        existing = dir[0] == '/' ? "/" : ".";
    if (!CanCreateIn(existing))
        return "cannot write into " + existing;
    return "";
}
