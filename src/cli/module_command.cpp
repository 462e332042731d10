// velorm-cli module list|new: the options of the module commands.
#include <memory>

#include "cli/command.h"
#include "cli/commands.h"
#include "cli/module_actions.h"

void AddModuleCommand(CLI::App& app) {
    CLI::App& module = *app.add_subcommand(
        "module",
        "Lists the modules, or makes one from a task-queue file, as the link window does.");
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
         "task-queue file (kept unless --yes), goes to standard error.",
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
    create.add_option("--name", made->name, "the controller name")->type_name("TEXT");
    AddProgramPathOptions(create, made->paths);
    create.add_flag("--yes", made->yes, "replace the module's existing task-queue file");
}
