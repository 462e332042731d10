// Module deletion into LastDir and restoring from there.
#include "screens/link/module_recycle.h"

#include "model/queue/task_cl.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "reports/path_names.h"
#include "reports/report_search.h"
#include "screens/link/tree_copy.h"

namespace {

// Copies the files of fromDir to toDir keeping their relative paths; "" when every file was
// copied, else a message naming the one that failed.
std::string CopyWholeDirectory(const std::string& fromDir, const std::string& toDir) {
    // An incomplete listing aborts before any file is copied. When a later file fails, the files
    // already copied stay in toDir. CopyFilesBelow returns the failed file's name, or "" when all
    // were copied.
    bool complete = true;
    const std::vector<std::string> files = FilesBelow(fromDir, complete);
    if (!complete)
        return "Не удалось прочитать содержимое каталога " + fromDir;
    const std::string failed = CopyFilesBelow(
        fromDir, files, [&](const std::string& rel) { return JoinPath(toDir, rel); });
    return failed.empty() ? "" : "Не удалось сохранить файл " + failed;
}

}  // namespace

std::string DeleteModuleQuestion(const std::string& name, const std::string& moduleDir) {
    return "Удалить все настройки и информацию по контроллеру \"" + name + "\" и каталог \r" +
           moduleDir + " ?";
}

// The checks run in this order: LastDir must be set, the directory name must pass CheckPathName,
// and the module's parent must equal modulesDir. The parent paths are compared without trailing
// delimiters, so "C:\M\" and "C:\M" match. The module directory is removed only after the whole
// copy has succeeded.
bool DeleteModule(const std::string& modulesDir, const std::string& lastDir,
                  const std::string& moduleDir, std::string& message) {
    const std::string dir = ExcludeTrailingPathDelimiter(moduleDir);
    const std::string name = ExtractFileName(dir);
    if (lastDir.empty()) {
        message = "Не задан каталог для удаленных модулей";
        return false;
    }
    if (!CheckPathName(name, message))
        return false;
    if (ExcludeTrailingPathDelimiter(ExtractFilePath(dir)) !=
        ExcludeTrailingPathDelimiter(modulesDir)) {
        message = "Каталог " + dir + " не лежит в каталоге модулей";
        return false;
    }
    message = CopyWholeDirectory(dir, JoinPath(lastDir, name));
    if (!message.empty())
        return false;
    if (!RemoveDirectoryTree(dir)) {
        message = "Не удалось удалить каталог " + dir;
        return false;
    }
    return true;
}

// Returns no items when lastDir is empty or missing. An incomplete listing is still used. The
// collected paths are passed to IsModuleLinkFile, and each path left in `files` gives one item.
// The caption is "" when no ".tsk" lies beside the file. DirName is the name of the file's
// immediate parent, so lastDir/A/A.ini gives "A".
std::vector<DeletedModule> ListDeletedModules(const std::string& lastDir) {
    std::vector<DeletedModule> items;
    if (lastDir.empty() || !DirectoryExists(lastDir))
        return items;
    // Listed without pumping events: the list is made while the window is being shown.
    bool complete = true;
    std::vector<std::string> files;
    for (const std::string& rel : FilesBelow(lastDir, complete))
        files.push_back(JoinPath(lastDir, rel));
    IsModuleLinkFile(files, false);
    for (const std::string& file : files) {
        const std::string queue = ChangeFileExt(file, ".tsk");
        const std::string caption = FileExists(queue) ? SysToUtf8(Task_CL(queue).QueueName()) : "";
        items.push_back(
            {caption, ExtractFileName(ExcludeTrailingPathDelimiter(ExtractFilePath(file)))});
    }
    return items;
}

// dirName must pass CheckPathName before it is joined to either directory. The copy back must
// fully succeed before lastDir/dirName is removed. The result of that removal is ignored, so the
// restore counts as done even if the old copy remains.
std::string RestoreModule(const std::string& modulesDir, const std::string& lastDir,
                          const std::string& dirName, std::string& message) {
    if (!CheckPathName(dirName, message))
        return "";
    const std::string from = JoinPath(lastDir, dirName);
    const std::string to = JoinPath(modulesDir, dirName);
    message = CopyWholeDirectory(from, to);
    if (!message.empty())
        return "";
    RemoveDirectoryTree(from);
    return IncludeTrailingPathDelimiter(to);
}
