// Moving a module to the directory of its new factory number.
#include "screens/link/module_rename.h"

#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// Fails when anything already exists at `to`, even a dangling link, because symlink_status does
// not follow links; so an existing target is never replaced. The error_code overloads keep
// filesystem failures from throwing: they only make the result false.
bool RenameNew(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(Utf8Path(to), ec)))
        return false;
    fs::rename(Utf8Path(from), Utf8Path(to), ec);
    return !ec;
}

}  // namespace

// The directory is renamed first and the files are renamed inside it afterwards. When the
// directory rename fails, no file is touched. When a file rename fails, the remaining files are
// still tried.
bool RenameModuleDir(const std::string& oldDir, const std::string& newDir, std::string& message) {
    message.clear();
    const std::string oldName = ExtractFileName(oldDir);
    const std::string newName = ExtractFileName(newDir);
    if (oldName == newName || ExtractFilePath(oldDir) != ExtractFilePath(newDir))
        return true;
    if (!RenameNew(oldDir, newDir)) {
        message = "Не удалось переименовать каталог " + oldDir + " в " + newDir;
        return false;
    }
    // The directory is listed under its new path because the directory rename has already moved
    // the files there.
    for (const DirEntry& e : ListDirectory(newDir)) {
        if (e.isDirectory || ExtractBaseName(e.name) != oldName)
            continue;
        const std::string target = JoinPath(newDir, newName + ExtractFileExt(e.name));
        // Only the first failed file sets the message; later failures still happen but are not
        // reported.
        if (!RenameNew(JoinPath(newDir, e.name), target) && message.empty())
            message = "Не удалось переименовать файл " + e.name + " в " + ExtractFileName(target);
    }
    // True only when no file rename failed, so an empty message also means success.
    return message.empty();
}
