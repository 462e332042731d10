// The program's command line as UTF-8 texts on every system.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The arguments (program name first) as UTF-8, with an argv-style array of pointers to them.
// On Windows they come from the wide command line: the narrow argv holds the ANSI code page's
// "?" for every Cyrillic letter. Elsewhere argv is UTF-8 already and taken as it is.
class Utf8Arguments {
  public:
    Utf8Arguments(int argc, char** argv);
    int Count() const { return static_cast<int>(texts_.size()); }
    char** Argv() { return pointers_.data(); }
    const std::vector<std::string>& Texts() const { return texts_; }

  private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

// The arguments as the system gives them, in UTF-8.
std::vector<std::string> SystemArguments(int argc, char** argv);

// Makes the standard output and error carry the program's bytes as they are: on Windows a
// console shows them as UTF-8 and no "\r" is put before each "\n" (a table piped to a file
// reads the same as on Linux); nothing elsewhere.
void PrepareStandardStreams();
// True when the stream goes to a terminal or console (not to a file or a pipe).
bool StreamIsTerminal(std::FILE* stream);
