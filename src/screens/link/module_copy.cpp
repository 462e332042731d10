// Copying a module directory under a "copyN" name.
#include "screens/link/module_copy.h"

#include <cctype>

#include "platform/files.h"
#include "screens/link/tree_copy.h"

namespace {

// Every occurrence of what in text replaced by with, ASCII letter case ignored.
std::string ReplaceAllIgnoringCase(const std::string& text, const std::string& what,
                                   const std::string& with) {
    // Without this check, find("") would match at every position and the loop would never end.
    if (what.empty())
        return text;
    const std::string lowerText = LowerCase(text);
    const std::string lowerWhat = LowerCase(what);
    std::string out;
    size_t from = 0;
    // Matches are searched in the lowercased copy, but the pieces are cut from the original text,
    // so unmatched text keeps its case. This relies on LowerCase keeping the length. Matches do
    // not overlap, and the search resumes after each one. Example: "Pump/pump.tsk" with "pump"
    // replaced by "Pump copy1" gives "Pump copy1/Pump copy1.tsk".
    for (size_t at = lowerText.find(lowerWhat); at != std::string::npos;
         at = lowerText.find(lowerWhat, from)) {
        out += text.substr(from, at - from) + with;
        from = at + what.size();
    }
    return out + text.substr(from);
}

}  // namespace

// The last "copy" in any letter case is used, and the digits directly after it are counted. No
// digits, or more than 9, appends " copy1"; the 9-digit limit keeps stoll in range. Examples:
// "Pump copy3" has at=5 and end=10, giving "Pump copy4". "Pump copy" gives "Pump copy copy1".
// "Copy9x" gives "Copy10x".
std::string CopyModuleName(const std::string& name) {
    const size_t at = LowerCase(name).rfind("copy");
    size_t end = at == std::string::npos ? at : at + 4;
    while (end != std::string::npos && end < name.size() &&
           std::isdigit(static_cast<unsigned char>(name[end])))
        ++end;
    if (at == std::string::npos || end == at + 4 || end - at - 4 > 9)
        return name + " copy1";
    const long long number = std::stoll(name.substr(at + 4, end - at - 4));
    return name.substr(0, at + 4) + std::to_string(number + 1) + name.substr(end);
}

// The replacement is applied only to "<directory name>/<relative path>", so modulesDir itself is
// never rewritten. An incomplete listing is not checked here: whatever was listed is copied.
// queueDir becomes the target directory of the first file whose extension is ".tsk" in any case.
// It is returned only if that directory exists after copying.
std::string CopyModule(const std::string& modulesDir, const std::string& moduleDir) {
    const std::string dir = ExcludeTrailingPathDelimiter(moduleDir);
    const std::string name = ExtractBaseName(dir);
    const std::string copyName = CopyModuleName(name);
    bool complete = true;
    const std::vector<std::string> files = FilesBelow(dir, complete);
    std::string queueDir;
    CopyFilesBelow(dir, files, [&](const std::string& rel) {
        const std::string target = JoinPath(
            modulesDir, ReplaceAllIgnoringCase(ExtractFileName(dir) + "/" + rel, name, copyName));
        if (queueDir.empty() && UpperCase(ExtractFileExt(rel)) == ".TSK")
            queueDir = ExtractFilePath(target);
        return target;
    });
    return !queueDir.empty() && DirectoryExists(queueDir) ? queueDir
                                                          : IncludeTrailingPathDelimiter(dir);
}
