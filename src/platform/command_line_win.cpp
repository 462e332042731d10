// The command line on Windows: the wide command line split as the C runtime splits it.
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <filesystem>

#include "platform/command_line.h"

std::vector<std::string> SystemArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        const std::u8string utf8 = std::filesystem::path(wide[i]).u8string();
        texts.emplace_back(utf8.begin(), utf8.end());
    }
    LocalFree(wide);
    return texts;
}

void PrepareStandardStreams() {
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool StreamIsTerminal(std::FILE* stream) {
    return _isatty(_fileno(stream)) != 0;
}
