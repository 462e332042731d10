// The argv-style array over the UTF-8 arguments.
#include "platform/command_line.h"

Utf8Arguments::Utf8Arguments(int argc, char** argv) : texts_(SystemArguments(argc, argv)) {
    for (std::string& text : texts_)
        pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
}
