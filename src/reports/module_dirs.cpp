// Naming, creating and removing module directories.
#include "reports/module_dirs.h"

#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "reports/path_names.h"

namespace {

constexpr const char* kCaption = "Velorm";

// Both parts are trimmed, so " 1A " and " pump " give "1A_pump".
std::string BareName(const std::string& name, const std::string& hexNumber) {
    return Trim(hexNumber) + "_" + Trim(name);
}

bool CheckNames(const std::string& name, const std::string& hexNumber, std::string& message) {
    // hexNumber is checked first; message then holds the reason for the first part that fails.
    return CheckPathName(Trim(hexNumber), message) && CheckPathName(Trim(name), message);
}

// Recurses through subdirectories: a tree made only of empty directories holds no files, and any
// entry that is not a directory counts as one.
bool HoldsFiles(const std::string& dir) {
    for (const DirEntry& e : ListDirectory(dir))
        if (!e.isDirectory || HoldsFiles(JoinPath(dir, e.name)))
            return true;
    return false;
}

}  // namespace

std::string ModuleDirName(const std::string& modulesDir, const std::string& name,
                          const std::string& hexNumber) {
    std::string message;
    // A part that fails the check gives "" just like an empty modulesDir, and the message is
    // dropped.
    if (modulesDir.empty() || !CheckNames(name, hexNumber, message))
        return "";
    return IncludeTrailingPathDelimiter(modulesDir) + BareName(name, hexNumber);
}

bool PrepareModuleFiles(const std::string& modulesDir, const std::string& name,
                        const std::string& hexNumber, std::string& path, bool askOverwrite,
                        bool returnPath) {
    std::string message;
    if (!CheckNames(name, hexNumber, message)) {
        CurrentPrompts().Message(kCaption, message, PromptIcon::Error);
        return false;
    }
    // The names passed the check above, so dir is "" only when modulesDir is empty.
    const std::string dir = ModuleDirName(modulesDir, name, hexNumber);
    // message is preset so that a failure which leaves it unchanged still shows some text.
    message = "Ошибка";
    if (!CreateDirectoryPath(dir, message)) {
        CurrentPrompts().Message(kCaption, message, PromptIcon::Error);
        return false;
    }
    path = JoinPath(dir, BareName(name, hexNumber) + ".tsk");
    bool ok = true;
    // Without askOverwrite an existing task file gives true and is left for the caller to
    // overwrite.
    if (askOverwrite && FileExists(path))
        ok = CurrentPrompts().Confirm(kCaption,
                                      "Файл " + path + " существует" + "\r" + "Заменить ?");
    // The full path was still needed for the existence check above before it is replaced by the
    // bare name.
    if (!returnPath)
        path = BareName(name, hexNumber);
    return ok;
}

void RemoveEmptyModuleDir(const std::string& modulesDir, const std::string& name,
                          const std::string& hexNumber) {
    const std::string dir = ModuleDirName(modulesDir, name, hexNumber);
    // Nothing is removed when the names are unsafe or modulesDir is empty, since dir is then "". A
    // tree with a file anywhere in it is kept.
    if (!dir.empty() && DirectoryExists(dir) && !HoldsFiles(dir))
        RemoveDirectoryTree(dir);
}
