// The command line on POSIX: argv is UTF-8 already.
#include <unistd.h>

#include "platform/command_line.h"

std::vector<std::string> SystemArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void PrepareStandardStreams() {}

bool StreamIsTerminal(std::FILE* stream) {
    return isatty(fileno(stream)) != 0;
}
