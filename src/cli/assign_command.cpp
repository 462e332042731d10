// velorm-cli assign: the options of the report page's assignments without the window.
#include <memory>

#include "cli/assign_action.h"
#include "cli/command.h"
#include "cli/commands.h"

namespace {

// Builds the value check shared by --set (withParameter true) and --clear (false).
// ValidAssignTarget decides whether the value is accepted, and this lambda only turns a refusal
// into a message showing the expected form next to the text given.
CLI::Validator TargetValidator(bool withParameter) {
    return CLI::Validator(
        [withParameter](std::string& text) -> std::string {
            // For a CLI11 validator, an empty string means the value is accepted; any other string
            // is the refusal message the parser reports.
            if (ValidAssignTarget(text, withParameter))
                return {};
            return withParameter ? "expected hour|day|month:COLUMN_ID=PARAM_HEX, got " + text
                                 : "expected hour|day|month[:COLUMN_ID], got " + text;
        },
        "");
}

// The options as parsed, with the repeatable changes kept apart until their order is known.
struct AssignArgs {
    // The single-value options and flags write straight into this; its changes list stays empty
    // until Run rebuilds the order of --auto, --set and --clear.
    AssignOptions options;
    std::string autoSource;
    // Each --set or --clear value is appended to its own vector in command-line order. How the two
    // kinds were interleaved is only recovered through parse_order in Run.
    std::vector<std::string> sets, clears;
    // The option handles are kept so Run can recognise each occurrence in parse_order and, for
    // --title, tell an empty title given apart from no title at all.
    CLI::Option *autoOption = nullptr, *setOption = nullptr, *clearOption = nullptr,
                *titleOption = nullptr;
    // Filled in after AddCommand returns, because Run needs the subcommand for its parse order.
    CLI::App* command = nullptr;
};

// The changes in the order the command line gave them.
int Run(AssignArgs& args) {
    // There is one cursor per vector, since the k-th --set seen in parse_order owns the k-th value
    // in sets. Example: "--set A --clear B --set C" walks set, clear, set and yields Set A, Clear
    // B, Set C.
    size_t nextSet = 0, nextClear = 0;
    for (const CLI::Option* option : args.command->parse_order()) {
        if (option == args.autoOption)
            args.options.changes.push_back({AssignChange::Auto, args.autoSource});
        else if (option == args.setOption)
            args.options.changes.push_back({AssignChange::Set, args.sets.at(nextSet++)});
        else if (option == args.clearOption)
            args.options.changes.push_back({AssignChange::Clear, args.clears.at(nextClear++)});
    }
    // The string alone cannot distinguish "--title ''" from no --title. The help says an empty
    // given title keeps the form's, so count() decides whether a title was given.
    args.options.titleGiven = args.titleOption->count() > 0;
    // The result goes back through AddCommand's callback and becomes the process exit code.
    return RunAssign(args.options);
}

}  // namespace

// args is shared between the option bindings and the run callback. The options fill it while
// parsing, and the callback reads it afterwards, long after this function has returned.
void AddAssignCommand(CLI::App& app) {
    auto args = std::make_shared<AssignArgs>();
    AssignOptions& options = args->options;
    CLI::App& assign = AddCommand(
        app, "assign",
        {"Links a report form to a module: its column assignments, title, header and footer.",
         "As the link window's page \"Отчеты\": the module's report file for the form is read "
         "as\n"
         "the page shows it, the changes are applied in the order given, and the file is saved\n"
         "as \"Сохранить отчет\" saves it (the view window's appearance settings kept). --auto\n"
         "assigns by names as \"Авто\" does, from the column titles or from the tasks assigned\n"
         "in one archive kind; --set assigns a parameter (hexadecimal) offered for the kind to\n"
         "the column with that ID; --clear removes one column's or a whole kind's assignments.\n"
         "--title, --header-file and --footer-file give the module its own texts (an empty\n"
         "title keeps the form's). With --show the assignment table is printed instead of\n"
         "saving. Exit codes: 0 done, 1 a change that cannot be made (nothing saved), 64 usage,\n"
         "65 an unusable settings file, module, report form, database or text file, 74 the\n"
         "module report file cannot be written.",
         "velorm-cli assign --module 07A1_1234 --report 00000001 --auto columns --set "
         "day:3=0103 --settings /tmp/demo/Velorm.ini"},
        [args] { return Run(*args); });
    // This can only be set here, because the subcommand exists only once AddCommand has returned.
    args->command = &assign;
    assign.add_option("--module", options.module, "the module directory, or its name")
        ->type_name("DIR")
        ->required();
    assign.add_option("--report", options.report, "the report form's file name or base name")
        ->type_name("NAME")
        ->required();
    assign.add_flag("--show", options.show, "print the assignment table instead of saving");
    args->autoOption = assign
                           .add_option("--auto", args->autoSource,
                                       "assign by names from: columns, hour, day, month")
                           ->type_name("SOURCE")
                           ->check(OneOf({"columns", "hour", "day", "month"}));
    // With needs(), the parser refuses --only-empty without --auto as a usage error, before
    // anything runs.
    assign.add_flag("--only-empty", options.onlyEmpty, "--auto fills unassigned columns only")
        ->needs(args->autoOption);
    // Every --set value is checked as it is parsed, so a malformed target stops the command line
    // before any change is made.
    args->setOption =
        assign.add_option("--set", args->sets, "assign a parameter to a column (repeatable)")
            ->type_name("KIND:ID=HEX")
            ->check(TargetValidator(true));
    args->clearOption = assign
                            .add_option("--clear", args->clears,
                                        "clear a column's or a kind's assignments (repeatable)")
                            ->type_name("KIND[:ID]")
                            ->check(TargetValidator(false));
    args->titleOption =
        assign.add_option("--title", options.title, "the module's own report title")
            ->type_name("TEXT");
    assign.add_option("--header-file", options.headerFile, "the module's own header lines")
        ->type_name("FILE");
    assign.add_option("--footer-file", options.footerFile, "the module's own signature lines")
        ->type_name("FILE");
    // Adds the program-path options shared with other commands, such as --settings from the
    // example, into options.paths.
    AddProgramPathOptions(assign, options.paths);
}
