// Finding the report library in the working directory, beside the program or in its installed
// data directory.
#include "reports/library_dir.h"

#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/program_info.h"

std::string ReportLibraryDir() {
    std::error_code ec;
    const std::filesystem::path working = std::filesystem::current_path(ec) / "replib";
    if (!ec && DirectoryExists(PathUtf8(working)))
        return PathUtf8(working);
    const std::string programDir = ProgramDir();
    const std::string beside = JoinPath(programDir, "replib");
    if (DirectoryExists(beside))
        return beside;
    const std::string prefix = ExtractFilePath(ExcludeTrailingPathDelimiter(programDir));
    return JoinPath(prefix, "share/velorm/replib");
}
