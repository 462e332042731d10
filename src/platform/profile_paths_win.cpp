// Per-user folders on Windows: the roaming application-data folder and the desktop.
#include <windows.h>
// after windows.h
#include <knownfolders.h>
#include <shlobj.h>

#include <cwchar>

#include "platform/files.h"
#include "platform/profile_paths.h"

namespace {

// A path of Windows with "/" as delimiter, the one the program's paths use everywhere.
std::string ProgramPath(const std::wstring& wide) {
    return PathUtf8(std::filesystem::path(wide));
}

std::string KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string result;
    if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK)
        result = ProgramPath(path);
    CoTaskMemFree(path);
    return result;
}

}  // namespace

const char* AppDataVariable() {
    return "APPDATA";
}

std::string AppDataDir() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData != nullptr && std::filesystem::path(appData).is_absolute())
        return IncludeTrailingPathDelimiter(ProgramPath(appData));
    return IncludeTrailingPathDelimiter(KnownFolder(FOLDERID_RoamingAppData));
}

std::string DesktopDir() {
    std::string desktop = KnownFolder(FOLDERID_Desktop);
    if (desktop.empty() || !DirectoryExists(desktop))
        desktop = KnownFolder(FOLDERID_Profile);
    return IncludeTrailingPathDelimiter(desktop);
}
