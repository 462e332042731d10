// velorm-cli module list, new, test, read, params and flash: the options of the module commands.
#include <memory>

#include "cli/command.h"
#include "cli/commands.h"
#include "cli/module_actions.h"
#include "cli/module_read_actions.h"

namespace {

// The controller of a reading: the link (or the module's own), the network number, the
// directories and database, --trace and --port.
void AddControllerOptions(CLI::App& command, ModuleLinkOptions& options, bool addressRequired) {
    // Three ways to name the controller's link. With none of them given, PrepareModel leaves the
    // link on the page as the model filled it, which for --module is that module's own link.
    CLI::Option* udp =
        command.add_option("--udp", options.udp, "the controller over UDP")->type_name("HOST:PORT");
    CLI::Option* tcp =
        command.add_option("--tcp", options.tcp, "the controller over TCP")->type_name("HOST:PORT");
    // The check's description is emptied so that the help shows only the FILE type name for this
    // option.
    CLI::Option* file =
        command
            .add_option("--link-file", options.linkFile, "the Link section of a module link file")
            ->check(CLI::ExistingFile.description(""))
            ->type_name("FILE");
    // These three pairs cover every pair of --udp, --tcp and --link-file, so giving any two of
    // them is a usage error.
    udp->excludes(tcp)->excludes(file);
    tcp->excludes(file);
    CLI::Option* address =
        command
            .add_option("--address", options.address, "the module's network number, hexadecimal")
            ->type_name("HEX");
    // module read and test pass true. module params passes false, and then the network number
    // stays as the module's page shows it, because PrepareModel sets it only when --address is
    // given.
    if (addressRequired)
        address->required();
    // The directory and database options and the line options (--timeout, --repeats, --trace,
    // --port) are shared with the other commands; they are bound into this command's own options
    // object.
    AddProgramPathOptions(command, options.paths);
    AddLineOptions(command, options.line);
}

// Appended to the help of module read. Code 3 is kExitTemplateTasksOnly.
const char kReadCodes[] =
    "Exit codes: 0 done; 1 not done (the reason on standard error); 3 saved, but the queue\n"
    "reported problems and only the template's tasks were kept (the lines on standard error);\n"
    "64 usage; 65 unusable settings, directories, database or link file; 74 --trace cannot be\n"
    "written.";

}  // namespace

// Each subcommand keeps its options in a shared object. CLI11 writes the parsed values into its
// fields after this function has returned. The callback's captured pointer keeps that object alive
// for as long as the command exists.
void AddModuleCommand(CLI::App& app) {
    CLI::App& module = *app.add_subcommand(
        "module",
        "The link window's modules: listing, making, reading from a controller or flash disk.");
    // Exactly one subcommand: "velorm-cli module" alone, or with two subcommands, is a usage
    // error.
    module.require_subcommand(1);
    module.footer("Example:\n  velorm-cli module list --settings /tmp/demo/Velorm.ini");

    auto listing = std::make_shared<ProgramPathOptions>();
    CLI::App& list = AddCommand(
        module, "list",
        {"Lists the modules as the link window shows them.",
         "One line per module directory with a task queue: the directory, the controller name,\n"
         "the module type, the factory and network numbers, the link kind with its port or\n"
         "address (or the recorder directory the reports are read from) and the linked reports.",
         "velorm-cli module list --modules-dir /tmp/demo/Modules --db /tmp/demo/BD-Zemra.zip"},
        [listing] { return PrintModuleList(*listing); });
    // Binds --settings, --modules-dir, --db and the like into the same object that the callback
    // reads.
    AddProgramPathOptions(list, *listing);

    auto made = std::make_shared<NewModuleOptions>();
    CLI::App& create = AddCommand(
        module, "new",
        {"Makes a module from a task-queue file.",
         "As the link window's \"Загрузить очередь задач с диска\" and \"Сохранить\": the queue\n"
         "gets the factory number (hexadecimal) and the name, and is saved with the module link\n"
         "file in the module directory <type>_<factory number>, whose path is printed. Exit code "
         "1\n"
         "when the module was not made: the reason, or the question about the module's existing\n"
         "task-queue file (kept unless --yes), goes to standard error. A task-queue file that is\n"
         "cut short or damaged is refused with the reader's message unless --force.",
         "velorm-cli module new --from-tsk /tmp/demo/Modules/07A1_1234/07A1_1234.tsk --factory "
         "0A0B "
         "--name Boiler --settings /tmp/demo/Velorm.ini"},
        [made] { return MakeModuleFromQueueFile(*made); });
    create.add_option("--from-tsk", made->fromTsk, "the task-queue file (.tsk)")
        ->type_name("FILE")
        ->required();
    create.add_option("--factory", made->factory, "the factory number, hexadecimal")
        ->type_name("TEXT")
        ->required();
    // Optional; when it is not given, the name is left empty.
    create.add_option("--name", made->name, "the controller name")->type_name("TEXT");
    AddProgramPathOptions(create, made->paths);
    // Without --yes the question about an existing task-queue file is answered no, and the module
    // is not made.
    create.add_flag("--yes", made->yes, "replace the module's existing task-queue file");
    create.add_flag("--force", made->force,
                    "save the module even from a task-queue file that is cut short or damaged");

    // read and test share ModuleLinkOptions and RunModuleRead. Mode 1 here reads the queue;
    // RunModuleRead turns it into 2 when no --module is given.
    auto reading = std::make_shared<ModuleLinkOptions>();
    CLI::App& read = AddCommand(
        module, "read",
        {"Reads a module's task queue from its controller and saves the module.",
         "Without --module as \"Установить связь с модулем\": finds the module at the network\n"
         "number, offers the report library's reports for its task queue (--library yes takes\n"
         "them), else reads the task queue and saves the module <type>_<factory number> with its\n"
         "link file (an existing task-queue file is replaced only with --yes). With --module as\n"
         "\"Перечитать оч. задач  из модуля\": reads the queue again into that module (moved when\n"
         "the factory number changed, its report files cleaned of assignments the new queue\n"
         "lacks); the link is the module's own unless given. Prints the saved task-queue file.\n" +
             std::string(kReadCodes),
         "velorm-cli module read --udp 127.0.0.1:47011 --address 05 --name Boiler --settings "
         "/tmp/demo/Velorm.ini"},
        [reading] { return RunModuleRead(*reading, 1); });
    // The network number is required because read must find the module on the line.
    AddControllerOptions(read, *reading, true);
    read.add_option("--name", reading->name, "the controller name")->type_name("TEXT");
    // Compared by hexadecimal value with the part of the found factory number after its last '_'
    // before anything else is read.
    read.add_option("--factory", reading->factory,
                    "the factory number the controller must have, hexadecimal")
        ->type_name("HEX");
    read.add_option("--module", reading->module, "an existing module: directory or name")
        ->type_name("DIR");
    // When --library is left out, the field stays empty, and RunModuleRead answers the library's
    // question with no.
    read.add_option("--library", reading->library, "take the report library's reports")
        ->type_name("yes|no")
        ->check(OneOf({"yes", "no"}));
    read.add_flag("--yes", reading->yes, "replace the module's existing task-queue file");

    auto testing = std::make_shared<ModuleLinkOptions>();
    CLI::App& test = AddCommand(
        module, "test",
        {"Tests the link to a module's controller (\"Тест связи\").",
         "Connects, finds the module at the network number and prints what the search found;\n"
         "saves nothing. Exit codes: 0 found; 1 not (the reason on standard error); 64 usage; 65\n"
         "unusable settings or link file; 74 --trace cannot be written.",
         "velorm-cli module test --udp 127.0.0.1:47011 --address 05 --settings "
         "/tmp/demo/Velorm.ini"},
        [testing] { return RunModuleRead(*testing, 0); });
    // test adds none of --name, --factory, --library or --yes. Those fields keep their defaults,
    // and mode 0 does not use them.
    AddControllerOptions(test, *testing, true);
    test.add_option("--module", testing->module, "the module whose link is tested")
        ->type_name("DIR");

    auto params = std::make_shared<ModuleLinkOptions>();
    CLI::App& prm = AddCommand(
        module, "params",
        {"Reads a module's parameter set into its .prm file.",
         "Logs in to the module's controller at access level 2 with the password and reads every\n"
         "parameter its tasks refer to that the level admits into <module dir>/<dir name>.prm,\n"
         "whose path is printed. A parameter the controller refuses is skipped by default and\n"
         "keeps FF FF FF FF and read flag 0 (each one named on standard error); --on-refused\n"
         "retry asks it twice more first, stop ends the reading without a file. The password\n"
         "never appears in the trace. Exit codes: 0 written; 1 not (the reason on standard\n"
         "error); 64 usage; 65 unusable settings or module; 74 --trace cannot be written.",
         "velorm-cli module params --module 07A1_5678 --password 12AB --settings "
         "/tmp/demo/Velorm.ini"},
        [params] { return RunModuleParams(*params); });
    // The address is optional here, so the module's own network number is used unless --address
    // overrides it.
    AddControllerOptions(prm, *params, false);
    prm.add_option("--module", params->module, "the module: directory or name")
        ->type_name("DIR")
        ->required();
    // Pushed as the text answer to the login question. The type name stays short so that the
    // password itself is not suggested in the help.
    prm.add_option("--password", params->password, "the level-2 password, hexadecimal")
        ->type_name("P")
        ->required();
    // Left out, the field keeps its default "skip". OnRefusedOf maps any value other than "retry"
    // or "stop" to Skip.
    prm.add_option("--on-refused", params->onRefused,
                   "a parameter the controller refuses: skip it, retry it, or stop (default skip)")
        ->type_name("skip|retry|stop")
        ->check(OneOf({"skip", "retry", "stop"}));

    auto flash = std::make_shared<FlashOptions>();
    CLI::App& fl = AddCommand(
        module, "flash",
        {"Finds modules among the archive files of a flash disk, saves one, or rebuilds a queue.",
         "DIR and every directory below it are searched for archive files (.HNS, .SNS, .MNS,\n"
         "\".INS\", .PNS): one line per module found, tab-separated: factory number, module type,\n"
         "series identifier (hexadecimal, 0 for the old layout), its first file; the files that\n"
         "fail their CRC check follow \"Поврежденные файлы:\" on standard error. --save FACTORY\n"
         "builds that module's task queue as \"Сохранить\" does and saves the module (VS 1, Setn\n"
         "01, the recorder directory); an existing task-queue file is replaced only with --yes.\n"
         "--rebuild --module M is \"Перезагрузить оч. задач с Flash\": the queue of M is built "
         "again\n"
         "from DIR, or from M's own recorder directory. Prints the saved task-queue file.\n"
         "Exit codes: 0 done; 1 not (the reason on standard error); 64 usage; 65 unusable\n"
         "settings, directory or module.",
         "velorm-cli module flash /tmp/demo/Flash --save 1234 --name Boiler --yes --settings "
         "/tmp/demo/Velorm.ini"},
        [flash] { return RunModuleFlash(*flash); });
    // Positional and optional. --rebuild may go without it and use the module's own recorder
    // directory. Listing and saving refuse a DIR that is not an existing directory.
    fl.add_option("DIR", flash->dir, "the directory of archive files")->type_name("DIR");
    fl.add_option("--save", flash->save, "save the module with this factory number")
        ->type_name("FACTORY");
    fl.add_option("--name", flash->name, "the controller name of the saved module")
        ->type_name("TEXT");
    fl.add_flag("--yes", flash->yes, "replace the module's existing task-queue file");
    CLI::Option* rebuild = fl.add_flag("--rebuild", flash->rebuild,
                                       "rebuild the queue of --module from archive files");
    // --module requires --rebuild, and the next line makes --rebuild require --module. Each is
    // therefore a usage error without the other.
    fl.add_option("--module", flash->module, "the module to rebuild: directory or name")
        ->type_name("DIR")
        ->needs(rebuild);
    rebuild->needs("--module");
    // The paths are bound last; their order among the options only affects the help.
    AddProgramPathOptions(fl, flash->paths);
}
