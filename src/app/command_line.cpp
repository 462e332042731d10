// The command line of velorm, read before any window exists.
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "platform/program_info.h"

// The window table fills both the --open check and the footer list, so a name outside it is
// refused. Returns -1 when the program is to run, 0 after --help or --version, and 64 for any
// command line that is refused.
int ParseProgramCommandLine(int argc, char** argv, const std::vector<WindowName>& windows,
                            ProgramCommandLine& o) {
    CLI::App app("velorm: report blanks for metering controllers.", "velorm");
    app.set_version_flag("--version", ProgramVersion(), "show the program's version");
    // The Throw policy makes an option given twice a parse error, which ends with 64, instead of
    // letting the last value win.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    std::vector<std::string> names;
    std::string list;
    for (const WindowName& w : windows) {
        names.push_back(w.name);
        // Pads each name to a 12-character column, and a name of 12 or more characters gets one
        // space. For example, "preview" (7) gets 5 spaces, so its description starts after 2 + 12
        // characters.
        list += "  " + w.name + std::string(w.name.size() < 12 ? 12 - w.name.size() : 1, ' ') +
                w.description + "\n";
    }
    CLI::Option* screenshot =
        app.add_option("--screenshot", o.screenshot,
                       "save a picture of the window (PNG) instead of waiting for the user, then "
                       "end; works "
                       "without a display on the offscreen platform (QT_QPA_PLATFORM=offscreen)")
            ->type_name("FILE.png");
    CLI::Option* open = app.add_option("--open", o.open,
                                       "the window to take, opened over the "
                                       "main window as its menu command does")
                            ->type_name("WINDOW")
                            ->check(CLI::IsMember(names))
                            ->needs(screenshot);
    app.add_option("--frp", o.frp, "the prepared-report file for --open preview")
        ->type_name("FILE.frp")
        ->check(CLI::ExistingFile)
        ->needs(open);
    CLI::Option* view = app.add_option("--view-report", o.viewReport,
                                       "read this report in the report view window and take it")
                            ->type_name("MODULE/REPORT")
                            ->needs(screenshot)
                            ->excludes(open);
    app.add_option("--from", o.from, "start of the period of --view-report")
        ->type_name("\"YYYY-MM-DD HH:MM\"")
        ->needs(view);
    app.add_option("--to", o.to, "end of the period of --view-report")
        ->type_name("\"YYYY-MM-DD HH:MM\"")
        ->needs(view);
    app.footer(
        "Windows for --open:\n" + list +
        "\nExamples:\n"
        "  velorm --screenshot main.png\n"
        "  velorm --screenshot view.png --view-report 07A1_1234/00000001 --from \"2024-03-14 "
        "00:00\" --to \"2024-03-14 12:00\"\n"
        "  velorm --screenshot preview.png --open preview --frp report.frp\n"
        "\nExit codes: 0 done, 1 the window could not be taken, 64 a wrong command line, 69 no "
        "display (--screenshot needs none: it takes the offscreen platform).");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version by throwing an error whose exit code is 0. app.exit
        // prints the answer and returns that 0.
        if (e.get_exit_code() == 0)
            return app.exit(e);
        // When the parse left unused arguments, the first one is named instead of CLI11's own
        // message. For example, "velorm --screenshot a.png foo" reports unknown option or argument
        // "foo".
        const std::vector<std::string> unknown = app.remaining();
        const std::string what =
            unknown.empty() ? e.what() : "unknown option or argument \"" + unknown.front() + "\"";
        std::fprintf(stderr, "velorm: %s (see --help)\n", what.c_str());
        return 64;
    }
    // needs() only requires that --open is present, so this also ties --frp to the value preview.
    // Both --open preview without --frp and --frp with --open main fail here.
    if ((o.open == "preview") != !o.frp.empty()) {
        std::fprintf(stderr, "velorm: --frp FILE.frp goes with --open preview (see --help)\n");
        return 64;
    }
    // -1 rather than 0, because 0 already means that --help or --version was answered.
    return -1;
}
