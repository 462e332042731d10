// Per-user folders on Linux: the XDG configuration folder and the desktop.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/files.h"
#include "platform/profile_paths.h"

namespace {

std::string HomeDir() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, and the password database is asked instead; with neither, the
    // result is empty.
    if (home && *home)
        return home;
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "";
}

}  // namespace

const char* AppDataVariable() {
    return "XDG_CONFIG_HOME";
}

std::string AppDataDir() {
    const char* xdg = std::getenv(AppDataVariable());
    // Only an absolute XDG_CONFIG_HOME is used; a relative or empty one falls back to ~/.config.
    if (xdg && xdg[0] == PathDelim)
        return IncludeTrailingPathDelimiter(xdg);
    return IncludeTrailingPathDelimiter(JoinPath(HomeDir(), ".config"));
}

namespace {

// XDG_DESKTOP_DIR of user-dirs.dirs: "$HOME/..." or an absolute path in double quotes.
std::string XdgDesktopDir(const std::string& home) {
    const auto data = ReadWholeFile(AppDataDir() + "user-dirs.dirs", 1 << 20);
    // A missing or unreadable user-dirs.dirs gives "", so DesktopDir falls back to its other
    // choices.
    if (!data)
        return "";
    std::istringstream lines(std::string(data->begin(), data->end()));
    const std::string key = "XDG_DESKTOP_DIR=";
    std::string result;
    // Every line is checked, and a later XDG_DESKTOP_DIR line replaces an earlier one.
    for (std::string line; std::getline(lines, line);) {
        line = Trim(line);
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // "$HOME/Desktop" becomes home + "/Desktop"; a value that is neither based on $HOME nor
        // absolute is skipped.
        if (value.compare(0, 5, "$HOME") == 0)
            result = home + value.substr(5);
        else if (!value.empty() && value.front() == PathDelim)
            result = value;
    }
    return result;
}

}  // namespace

std::string DesktopDir() {
    const std::string home = HomeDir();
    const std::string xdg = XdgDesktopDir(home);
    // The XDG directory is used only when it exists; after it comes ~/Desktop, then the home
    // directory itself.
    if (DirectoryExists(xdg))
        return IncludeTrailingPathDelimiter(xdg);
    const std::string desktop = JoinPath(home, "Desktop");
    if (DirectoryExists(desktop))
        return IncludeTrailingPathDelimiter(desktop);
    return IncludeTrailingPathDelimiter(home);
}
