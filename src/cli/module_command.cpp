// velorm-cli module list|new: reading the options of the module commands.
#include <cstdio>
#include <map>
#include <set>

#include "cli/commands.h"
#include "cli/module_actions.h"

namespace {

constexpr const char* kUsage =
    "usage: velorm-cli module list [--settings FILE | --modules-dir DIR --db PATH]\n"
    "       velorm-cli module new --from-tsk FILE --factory TEXT [--name TEXT]\n"
    "         [--settings FILE | --modules-dir DIR --db PATH] [--yes]\n";

// The options after the subcommand's name: values of the allowed options and the flag --yes
// (when allowed); false for anything else.
bool ReadOptions(const CliArgs& args, const std::set<std::string>& allowed,
                 std::map<std::string, std::string>& values, bool& yes) {
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--yes" && allowed.count("--yes")) {
            yes = true;
        } else if (allowed.count(args[i]) && i + 1 < args.size()) {
            values[args[i]] = args[i + 1];
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int RunModuleCommand(const CliArgs& args) {
    const std::string sub = args.empty() ? "" : args[0];
    std::map<std::string, std::string> v;
    bool yes = false;
    const std::set<std::string> paths = {"--settings", "--modules-dir", "--db"};
    std::set<std::string> allowed = paths;
    if (sub == "new")
        allowed.insert({"--from-tsk", "--factory", "--name", "--yes"});
    if ((sub != "list" && sub != "new") || !ReadOptions(args, allowed, v, yes) ||
        (sub == "new" && (v["--from-tsk"].empty() || v["--factory"].empty()))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const ModulePaths where{v["--settings"], v["--modules-dir"], v["--db"]};
    if (sub == "list")
        return PrintModuleList(where);
    return MakeModuleFromQueueFile({where, v["--from-tsk"], v["--factory"], v["--name"], yes});
}
