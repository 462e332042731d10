// Where the program keeps its per-user files: the settings file, scratch and log directories.
#pragma once

#include <string>

// "Velorm": the application level of the per-user paths and the name of the settings file.
std::string ApplicationName();

// The per-user application-data folder, with a trailing delimiter: on Linux $XDG_CONFIG_HOME
// when it is an absolute path, else ~/.config; on Windows %APPDATA% when it is an absolute
// path, else the user's roaming application-data folder.
std::string AppDataDir();
// The environment variable that moves that folder: XDG_CONFIG_HOME on Linux, APPDATA on
// Windows (tests point it at a temporary directory).
const char* AppDataVariable();

// AppDataDir() [+ vendor + "/"] [+ application + "/"].
// With create the directory chain is created when missing.
std::string VendorConfigDir(const std::string& vendor, bool create, bool withAppName);
// VendorConfigDir + ApplicationName with its extension replaced by ".ini".
std::string VendorConfigFile(const std::string& vendor, bool create, bool withAppName);
// VendorConfigDir + name, without trailing delimiter; with create it is created too.
std::string VendorAppPath(const std::string& name, const std::string& vendor, bool create,
                          bool withAppName);
// VendorConfigDir(vendor, create, without application name) + name; with create only the
// vendor directory is created.
std::string VendorPath(const std::string& vendor, const std::string& name, bool create);
// The user's desktop directory, with a trailing delimiter. On Linux XDG_DESKTOP_DIR of
// user-dirs.dirs in the configuration folder when that directory exists, else ~/Desktop
// when it exists, else the home directory; on Windows the desktop folder of the user.
std::string DesktopDir();
