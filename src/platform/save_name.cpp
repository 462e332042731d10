// The file name a save dialog should give back for the file type the user chose.
#include "platform/save_name.h"

#include "platform/files.h"
#include "platform/text_case.h"

SaveName SaveNameOfType(const std::string& typed, const std::string& pattern) {
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0 ||
        pattern.find_first_of("*?", 2) != std::string::npos)
        return {typed, ""};
    const std::string wanted = pattern.substr(1);
    const std::string ext = ExtractFileExt(typed);
    if (ext.empty())
        return {typed + wanted, ""};
    if (Utf8LowerCase(ext) == Utf8LowerCase(wanted))
        return {typed, ""};
    return {typed, ext};
}
