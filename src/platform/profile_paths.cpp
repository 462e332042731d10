// Per-user paths of the program: the vendor's and the program's folders in the application-data
// folder of the system.
#include "platform/profile_paths.h"

#include "platform/file_search.h"
#include "platform/files.h"

namespace {

// The error message is discarded, so a directory that could not be made shows up only when the
// path is used.
void CreateChain(const std::string& path) {
    std::string message;
    CreateDirectoryPath(path, message);
}

}  // namespace

std::string ApplicationName() {
    return "Velorm";
}

std::string VendorConfigDir(const std::string& vendor, bool create, bool withAppName) {
    std::string dir = AppDataDir();
    if (!vendor.empty())
        dir += vendor + PathDelim;
    if (withAppName)
        dir += ChangeFileExt(ApplicationName(), "") + PathDelim;
    if (create)
        CreateChain(dir);
    return dir;
}

std::string VendorConfigFile(const std::string& vendor, bool create, bool withAppName) {
    return VendorConfigDir(vendor, create, withAppName) + ChangeFileExt(ApplicationName(), ".ini");
}

std::string VendorAppPath(const std::string& name, const std::string& vendor, bool create,
                          bool withAppName) {
    // A name ending in a delimiter, such as "logs/", comes back as ".../logs".
    const std::string path =
        ExcludeTrailingPathDelimiter(VendorConfigDir(vendor, create, withAppName) + name);
    // VendorConfigDir has already made the parent chain; this call adds the named directory
    // itself.
    if (create)
        CreateChain(path);
    return path;
}

std::string VendorPath(const std::string& vendor, const std::string& name, bool create) {
    return VendorConfigDir(vendor, create, false) + name;
}
