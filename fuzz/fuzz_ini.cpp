// Fuzz target: an INI file of any bytes read with every typed reader, then saved and read back:
// what was read must read back the same, and every value written must read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ini_file.h"
#include "scratch_input.h"

namespace {

using Sections =
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

Sections Contents(const IniFile& ini) {
    Sections all;
    for (const std::string& section : ini.ReadSections())
        all.emplace_back(section, ini.ReadSectionValues(section));
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path =
        WriteFuzzFile("input.ini", std::string_view(reinterpret_cast<const char*>(data), size));
    IniFile ini(path);
    const Sections read = Contents(ini);
    for (const auto& [section, values] : read) {
        for (const auto& [key, value] : values) {
            ini.ReadInteger(section, key, 0);
            ini.ReadFloat(section, key, 0);
            ini.ReadBool(section, key, false);
        }
    }

    IniFile copy(WriteFuzzFile("copy.ini", ""));
    for (const auto& [section, values] : read) {
        for (const auto& [key, value] : values)
            copy.WriteString(section, key, value);
    }
    if (!copy.Save())
        return 0;
    const IniFile back(copy.FileName());
    for (const auto& [section, values] : read) {
        for (const auto& [key, value] : values) {
            if (back.ReadString(section, key,
                                "\x01"
                                "absent") != value)
                std::abort();
        }
    }
    return 0;
}
