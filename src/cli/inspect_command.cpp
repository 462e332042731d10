// velorm-cli inspect alg|mod|tsk|archive FILE ...: a readable dump of one controller file.
#include <cstdio>
#include <memory>

#include "cli/command.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/inspect.h"
#include "cli/inspect_archive.h"
#include "model/configdb/config_db.h"
#include "platform/files.h"

// An explicit --db path wins; otherwise OpenFromFile starts from the inspected file. Returns
// whether the database opened.
bool OpenDbFor(const InspectInput& in) {
    auto& db = ConfigDb();
    if (!in.dbPath.empty())
        return db.OpenPath(in.dbPath);
    return db.OpenFromFile(in.file);
}

// A file on disk is preferred over a database entry of the same name; otherwise the name is
// resolved for dbKind in the open database. The caller gets its own MemoryStream built from the
// held stream's data, or null when neither source has the file.
std::unique_ptr<MemoryStream> ReadInputFile(const std::string& file, int dbKind) {
    if (FileExists(file))
        return tKesh_BDZemra_forBDD7::OpenFileStream(file);
    if (!ConfigDb().DbOpened())
        return nullptr;
    MemoryStream* held = ConfigDb().GetStream(tKesh_BDZemra_forBDD7::ResolveName(file, dbKind));
    return held ? std::make_unique<MemoryStream>(held->Data()) : nullptr;
}

// Uses a two-space indent and keeps non-ASCII as UTF-8. Invalid UTF-8 bytes are replaced rather
// than making dump throw, and a newline ends the text.
std::string JsonText(const nlohmann::json& doc) {
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Zero-padded to at least digits hex digits, without truncating: 0x1A with 4 gives "001A", and
// 0x12345 with 4 gives "12345".
std::string HexText(unsigned value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, value);
    return buf;
}

namespace {

using Inspector = nlohmann::json (*)(const InspectInput&);
using Renderer = std::string (*)(const nlohmann::json&);

struct FileOptions {
    InspectInput in;
    bool json = false;
};

int RunInspect(const FileOptions& o, Inspector inspect, Renderer render) {
    // With --db the database is opened here, so a bad path fails at once; without it each
    // inspector opens the database itself.
    if (!o.in.dbPath.empty() && !OpenDbFor(o.in)) {
        std::fprintf(stderr, "velorm-cli inspect: cannot open the database %s\n",
                     o.in.dbPath.c_str());
        return kExitBadInput;
    }
    const nlohmann::json doc = inspect(o.in);
    // Inspectors mark a file they cannot read with "unreadable" and put the reason first in
    // errors. Such a document is never rendered or written as JSON.
    if (doc.contains("unreadable")) {
        std::fprintf(stderr, "velorm-cli inspect: %s\n",
                     doc["errors"][0].get<std::string>().c_str());
        return kExitBadInput;
    }
    const std::string out = o.json ? JsonText(doc) : render(doc);
    std::fputs(out.c_str(), stdout);
    return kExitSuccess;
}

// inspect alg|mod|tsk FILE [--db PATH] [--json].
void AddFileKind(CLI::App& inspect, const char* kind, const char* what, const char* example,
                 Inspector inspector, Renderer render) {
    // Shared between the option bindings and the run callback, so each subcommand keeps its own
    // options after this function returns.
    auto o = std::make_shared<FileOptions>();
    CLI::App& command =
        AddCommand(inspect, kind,
                   {what,
                    "Exit code 65, with the reason on standard error, when the file cannot be read "
                    "or is\nnot a file of that kind.",
                    example},
                   [o, inspector, render] { return RunInspect(*o, inspector, render); });
    command
        .add_option("FILE", o->in.file,
                    "the file, or its name inside the configuration database (e.g. 0b12)")
        ->required();
    command
        .add_option("--db", o->in.dbPath,
                    "configuration database (directory or zip archive); without it, the "
                    "database is looked for in the directories above FILE")
        ->type_name("PATH");
    command.add_flag("--json", o->json, "write a JSON document instead of text");
}

}  // namespace

void AddInspectCommand(CLI::App& app) {
    CLI::App& inspect = *app.add_subcommand(
        "inspect",
        "Shows what an algorithm, module description, task-queue or archive file holds.");
    // inspect alone is a usage error; exactly one kind must follow it.
    inspect.require_subcommand(1);
    inspect.footer("Example:\n  velorm-cli inspect tsk 07a1 --db /tmp/demo/BD-Zemra.zip");
    AddFileKind(inspect, "alg", "Shows an algorithm file (.alg): its parameters and values.",
                "velorm-cli inspect alg /tmp/demo/BD-Zemra/ALG/0010.alg", InspectAlgFile,
                RenderAlg);
    AddFileKind(inspect, "mod", "Shows a module description file (.mod).",
                "velorm-cli inspect mod 0b12 --db /tmp/demo/BD-Zemra.zip", InspectModFile,
                RenderMod);
    AddFileKind(inspect, "tsk", "Shows a task-queue file (.tsk): its tasks and report settings.",
                "velorm-cli inspect tsk /tmp/demo/BD-Zemra/TASK/07a1.tsk --json", InspectTskFile,
                RenderTsk);
    AddInspectArchiveCommand(inspect);
}
