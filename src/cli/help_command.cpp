// velorm-cli help [COMMAND]: the program's help, or one command's.
#include <iostream>
#include <memory>

#include "cli/command.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"

void AddHelpCommand(CLI::App& app) {
    // Shared between the COMMAND positional, which fills it, and the callback, which reads it
    // after parsing.
    auto command = std::make_shared<std::string>();
    CLI::App& help = AddCommand(
        app, "help", {"Shows this help, or the help of COMMAND.", "", "velorm-cli help report"},
        [&app, command] {
            // With no COMMAND, the whole program's help is printed, as --help prints it, with exit
            // code 0.
            if (command->empty()) {
                std::cout << app.get_formatter()->make_help(&app, app.get_name(),
                                                            CLI::AppFormatMode::Normal);
                return kExitSuccess;
            }
            try {
                // get_subcommand throws OptionNotFound for an unknown name. It is answered below
                // as a usage error (64), not a crash.
                CLI::App* sub = app.get_subcommand(*command);
                std::cout << sub->get_formatter()->make_help(
                    sub, app.get_name() + " " + sub->get_name(), CLI::AppFormatMode::Normal);
                return kExitSuccess;
            } catch (const CLI::OptionNotFound&) {
                std::cerr << "velorm-cli help: no command \"" << *command << "\"\n";
                return kExitUsage;
            }
        });
    help.add_option("COMMAND", *command, "the command to explain");
}
