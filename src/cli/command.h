// How a velorm-cli command is declared and how the command line is run.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

// What a command's --help says besides its options.
struct CommandHelp {
    std::string summary;  // one line, also shown in the list of commands
    std::string details;  // paragraphs below the options ("" for none)
    std::string example;  // one command line
};

// Adds the command NAME to parent with its help, and the function that does the work once the
// parser has accepted the command line, returning the exit code.
CLI::App& AddCommand(CLI::App& parent, const std::string& name, const CommandHelp& help,
                     std::function<int()> run);

// Parses the command line and runs the chosen command. --help and --version are answered on
// standard output with 0; a refused command line is one line on standard error naming the
// option, and 64.
int RunCommandLine(CLI::App& app, int argc, char** argv);

// Refuses a value that is not a whole number from min to max, saying so.
CLI::Validator WholeNumber(long long min, long long max);
// Refuses a value that is not one of names, listing them.
CLI::Validator OneOf(const std::vector<std::string>& names);
