// Fuzz target: a header or signature text file as --header-file and --footer-file give it. Its
// lines are stored as a module report file's text section and must read back as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/text_lines.h"
#include "reports/text_sections.h"
#include "scratch_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = ReadTextLines(WriteFuzzFile("head.txt", bytes));
    if (!lines)
        std::abort();
    std::string text;
    for (size_t i = 0; i < lines->size(); ++i)
        text += (i == 0 ? "" : "\r\n") + (*lines)[i];
    const std::string path = WriteFuzzFile("module.ini", "");
    {
        IniFile ini(path);
        WriteTextSection(ini, text, "Header");
        if (!ini.Save())
            return 0;
    }
    std::vector<std::string> read;
    ReadTextSection(IniFile(path), "Header", read, {});
    // NUL bytes are dropped when an INI file is read; everything else comes back.
    if (bytes.find('\0') == std::string::npos && read != *lines)
        std::abort();
    return 0;
}
