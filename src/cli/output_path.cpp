// Checking, before any work is done, that an output file of velorm-cli can be written.
#include "cli/output_path.h"

#include "platform/files.h"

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
    if (!CanWriteFile(path))
        return "cannot write " + path;
    return "";
}
