// The pictures of windows are taken on a scratch copy of the user's profile.
#include "app/ui/scratch_profile.h"

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/profile_paths.h"
#include "shell/directory_copy.h"
#include "shell/settings_keys.h"

namespace {

// Copies dir (when it exists) to scratch/name; the copy's path, or "" when there is none.
std::string CopyDirectory(const std::string& dir, const std::string& scratch,
                          const std::string& name) {
    // Stripping the trailing delimiter lets an empty setting, such as "/" reduced to "", or a
    // missing directory yield "" with nothing copied.
    const std::string from = ExcludeTrailingPathDelimiter(dir);
    if (from.empty() || !DirectoryExists(from))
        return "";
    const std::string to = JoinPath(scratch, name);
    std::filesystem::create_directories(to);
    CopyFilesTo(ListFilesToCopy(from), from, to, false);
    return to;
}

}  // namespace

std::string UseScratchProfile(std::string& error) {
    // The path is taken before XDG_CONFIG_HOME is changed, so it names the user's own settings
    // file.
    const std::string settingsFile = VendorConfigFile(kVendorName, false, true);
    std::string scratch =
        (std::filesystem::temp_directory_path() / "velorm-picture-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place in the string's buffer, leaving scratch as the new
    // directory's path.
    if (!mkdtemp(scratch.data())) {
        error =
            "cannot make a scratch directory in " + std::filesystem::temp_directory_path().string();
        return "";
    }
    const std::string configHome = JoinPath(scratch, "config");
    // From here on VendorConfigFile resolves inside scratch/config, so copy is the scratch
    // settings file.
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    const std::string copy = VendorConfigFile(kVendorName, true, true);
    // With no user settings, the scratch directory is returned with an empty configuration.
    if (!FileExists(settingsFile))
        return scratch;
    IniFile settings(settingsFile);
    const std::string reports = settings.ReadString(kSectionCommon, kKeyReportsDir, "");
    const std::string modules = settings.ReadString(kSectionCommon, kKeyModulesDir, "");
    IniFile copied(copy);
    // Every key of every section is copied first; the directory keys are then overwritten only for
    // the directories that were actually copied.
    for (const std::string& section : settings.ReadSections())
        for (const auto& [key, value] : settings.ReadSectionValues(section))
            copied.WriteString(section, key, value);
    const std::string reportsCopy = CopyDirectory(reports, scratch, "Reports");
    if (!reportsCopy.empty()) {
        copied.WriteString(kSectionCommon, kKeyReportsDir, reportsCopy);
        // OldReports is looked for beside the report forms, so reports "/p/Reports/" gives
        // "/p/OldReports", and only when the report forms themselves were copied.
        CopyDirectory(
            JoinPath(ExtractFilePath(ExcludeTrailingPathDelimiter(reports)), "OldReports"), scratch,
            "OldReports");
    }
    const std::string modulesCopy = CopyDirectory(modules, scratch, "Modules");
    if (!modulesCopy.empty())
        copied.WriteString(kSectionCommon, kKeyModulesDir, modulesCopy);
    // When saving fails, "" is returned with error set, and the scratch directory already made is
    // not removed here.
    if (!copied.Save()) {
        error = "cannot write " + copy;
        return "";
    }
    return scratch;
}
