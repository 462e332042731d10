// How a velorm-cli command is declared and how the command line is run.
#include "cli/command.h"

#include <cstdio>

#include "cli/exit_codes.h"
#include "model/configdb/config_db.h"
#include "model/configdb/load_problems_text.h"

namespace {

// Uses a function-local static, so the code stored by the chosen command's callback during parse
// is still there for RunCommandLine to read afterwards. It stays kExitSuccess when no command
// callback runs.
int& ChosenCommandResult() {
    static int result = kExitSuccess;
    return result;
}

// The command the parser went deepest into ("velorm-cli inspect archive").
const CLI::App* DeepestCommand(const CLI::App& app) {
    // Follows the first chosen subcommand at each level. For "velorm-cli inspect archive FILE" it
    // stops at archive, whose leftover words explain the refusal best.
    const CLI::App* at = &app;
    for (;;) {
        const auto chosen = at->get_subcommands();
        if (chosen.empty())
            return at;
        at = chosen.front();
    }
}

// Recurses up to the root, which is always shown as velorm-cli. Example: archive under inspect
// gives "velorm-cli inspect archive".
std::string CommandPath(const CLI::App& app) {
    return app.get_parent() ? CommandPath(*app.get_parent()) + " " + app.get_name()
                            : std::string("velorm-cli");
}

}  // namespace

CLI::App& AddCommand(CLI::App& parent, const std::string& name, const CommandHelp& help,
                     std::function<int()> run) {
    CLI::App& command = *parent.add_subcommand(name, help.summary);
    // A blank line separates details from the example only when details exist. For help with empty
    // details, the footer is just "Example:" and the indented command line.
    command.footer((help.details.empty() ? "" : help.details + "\n\n") + "Example:\n  " +
                   help.example);
    // CLI11 callbacks return nothing, so the command's exit code is stored for RunCommandLine
    // instead of returned.
    command.callback([run = std::move(run)] { ChosenCommandResult() = run(); });
    return command;
}

int RunCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Parse errors with exit code 0 are --help and --version. app.exit prints them to standard
        // output and yields 0.
        if (e.get_exit_code() == 0)
            return app.exit(e);
        // An unknown word explains a refusal better than the requirement it left unmet.
        const CLI::App* command = DeepestCommand(app);
        // remaining() holds the words the deepest command did not consume. The first of them is
        // named instead of CLI11's message.
        const std::vector<std::string> unknown = command->remaining();
        std::string what =
            unknown.empty() ? e.what() : "unknown option or argument \"" + unknown.front() + "\"";
        // Rewrites only the tail of CLI11's message for a single-value option given twice, keeping
        // whatever names the option before it.
        const size_t repeated = what.find(": At Most 1 required but received");
        if (repeated != std::string::npos)
            what = what.substr(0, repeated) + ": given more than once";
        std::fprintf(stderr, "%s: %s (see --help)\n", CommandPath(*command).c_str(), what.c_str());
        return kExitUsage;
    }
    // Read only after parse, because the command's callback runs inside parse.
    const int code = ChosenCommandResult();
    // What the configuration database left out is told as the main window tells it, so a
    // partly loaded database is never taken for a complete one.
    if (ConfigDbExists()) {
        const std::string problems = LoadProblemsText(ConfigDb().LoadProblems());
        if (!problems.empty())
            std::fprintf(stderr, "%s\n", problems.c_str());
    }
    return code;
}

CLI::Validator WholeNumber(long long min, long long max) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            long long value = 0;
            size_t used = 0;
            try {
                // stoll reports how many characters it consumed. Example: "12x" consumes 2 of 3
                // and is refused; an exception from a non-number or an overflow also leaves used
                // at 0.
                value = std::stoll(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // With WholeNumber(1, 10), "11" gives "\"11\" is not a whole number from 1 to 10".
            if (used == 0 || used != text.size() || value < min || value > max)
                return "\"" + text + "\" is not a whole number from " + range;
            return "";
        },
        "");
}

CLI::Validator OneOf(const std::vector<std::string>& names) {
    std::string list;
    // Joins the names once, for the message: {"columns", "hour"} becomes "columns, hour".
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return CLI::Validator(
        [names, list](std::string& text) -> std::string {
            // The comparison is exact and case-sensitive, so "Day" is refused where "day" is
            // accepted.
            for (const std::string& name : names)
                if (text == name)
                    return "";
            return "\"" + text + "\" is not one of " + list;
        },
        "");
}

CLI::Validator OneCharacter() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // size() counts bytes, so only a value of exactly one byte is accepted.
            return text.size() == 1 ? "" : "\"" + text + "\" is not one character";
        },
        "");
}
