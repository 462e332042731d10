// velorm-cli module read, test and params: the link window's reading buttons without the window.
#include "cli/module_read_actions.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "cli/exit_codes.h"
#include "cli/module_actions.h"
#include "cli/refused_answers.h"
#include "comm/link/new_link.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "screens/link/link_settings.h"
#include "screens/link/link_window_model.h"
#include "screens/link/number_text.h"
#include "shell/program_state.h"

namespace {

// The link the options name (a UDP or TCP address, or a module link file) into configuration;
// false with the reason when it cannot be used. Without such an option configuration stays
// empty.
bool LinkOfOptions(const ModuleLinkOptions& options, TConfiguration& configuration,
                   std::string& error) {
    // A link file takes precedence, but the parser already forbids combining it with --udp or
    // --tcp. A file that loads but has no link section is refused all the same.
    if (!options.linkFile.empty()) {
        if (configuration.TryLoadFromFile(options.linkFile) && configuration.Link())
            return true;
        error = "no link settings in " + options.linkFile;
        return false;
    }
    // Only one of udp and tcp can be set. The one that is set decides the link kind at the NewLink
    // call below.
    const std::string& address = options.udp.empty() ? options.tcp : options.udp;
    if (address.empty())
        return true;
    const size_t colon = address.rfind(':');
    const auto port =
        colon == std::string::npos ? std::nullopt : DecimalNumber(address.substr(colon + 1));
    // No colon, a non-decimal port, 0 or a value above 65535 is refused. For example, "host:70000"
    // fails here with exit 65.
    if (!port || *port < 1 || *port > 65535) {
        error = "\"" + address + "\" is not HOST:PORT";
        return false;
    }
    configuration.SetLink(NewLink(options.udp.empty() ? ltTCP : ltUDP));
    auto* ip = dynamic_cast<TIPLink*>(configuration.Link());
    ip->IP = address.substr(0, colon);
    ip->Port = static_cast<int>(*port);
    // The controller is addressed directly, without an adapter's network number.
    ip->NNum = -1;
    ip->Sposob = 1;
    return true;
}

// The model with the module of --module shown (or the form for a new module), the link of
// the options on the page and the network number; the exit code when that fails.
int PrepareModel(const ModuleLinkOptions& options, const char* command, LinkWindowModel& model,
                 LinkRun& run) {
    // Order matters. The modules are opened before the database is checked, and the link run
    // (ports, trace) is started before the model is activated. The module is shown before the
    // option link is put on the page, so that a given link replaces the module's own.
    ProgramPaths paths;
    if (const int failed = OpenModules(options.paths, command, paths))
        return failed;
    // The module types a controller may answer with come from the configuration database.
    if (Shell().DbPath.empty()) {
        std::fprintf(stderr, "velorm-cli %s: no configuration database (give --db or --settings)\n",
                     command);
        return kExitBadInput;
    }
    std::string error;
    // A failure here is the trace file that cannot be written, hence 74 and not 65.
    if (!StartLinkRun(paths, options.line, run, error)) {
        std::fprintf(stderr, "velorm-cli %s: %s\n", command, error.c_str());
        return kExitCannotWrite;
    }
    model.Activate({});
    model.Ports = run.ports;
    if (run.trace.IsOpen())
        model.ExchangeLog = [&run](const std::string& text, int) { run.trace.Write(text); };
    if (options.module.empty()) {
        model.NewModuleForm();
    } else {
        // The queue file is named after the directory: ".../07A1_1234" gives
        // ".../07A1_1234/07A1_1234.tsk".
        const std::string dir = ModuleDirOf(options.module, paths);
        model.FillModuleList(
            JoinPath(dir, ExtractFileName(ExcludeTrailingPathDelimiter(dir)) + ".tsk"));
        // FillModuleList may show no node, or a different one. The name is taken as found only
        // when the shown node's directory is the requested one, compared without trailing
        // delimiters.
        const ModuleNode* shown = model.ShownNode();
        if (!shown || ExcludeTrailingPathDelimiter(ModuleDirOf(*shown)) !=
                          ExcludeTrailingPathDelimiter(dir)) {
            std::fprintf(stderr, "velorm-cli %s: no module \"%s\"\n", command,
                         options.module.c_str());
            return kExitBadInput;
        }
    }
    TConfiguration configuration;
    if (!LinkOfOptions(options, configuration, error)) {
        std::fprintf(stderr, "velorm-cli %s: %s\n", command, error.c_str());
        return kExitBadInput;
    }
    if (configuration.Link())
        ShowLink(model.Page, *configuration.Link());
    // Overrides the module's network number only when --address was given; the name is treated the
    // same way below.
    if (!options.address.empty())
        model.Page.NetworkNumber = options.address;
    if (!options.name.empty())
        model.ControllerName = options.name;
    return kExitSuccess;
}

// The factory number of --factory when given matches the one found.
bool FactoryMatches(const ModuleLinkOptions& options, const LinkWindowModel& model) {
    // No --factory means nothing to check.
    if (options.factory.empty())
        return true;
    const auto wanted = HexNumber(options.factory);
    const size_t cut = model.FactoryNumber.rfind('_');
    // "07A1_1234" is read as hexadecimal 1234. A number without '_' is read whole. Either side
    // that fails to parse makes the match fail.
    const auto found = HexNumber(cut == std::string::npos ? model.FactoryNumber
                                                          : model.FactoryNumber.substr(cut + 1));
    return wanted && found && *wanted == *found;
}

}  // namespace

// What one reading command works with; the prompts answer the model's questions (the
// refused-parameter question by the choice, which only the parameter reading asks).
struct ModuleRun {
    // read and test use Stop; only the parameter reading passes the user's choice. scope is
    // declared after prompts, so prompts is built first and destroyed last.
    explicit ModuleRun(OnRefused onRefused = OnRefused::Stop) : prompts(onRefused) {}
    LinkWindowModel model;
    LinkRun run;
    RefusedAnswers prompts;
    ScopedPrompts scope{prompts};
};

// An empty or unknown name falls through to Skip.
OnRefused OnRefusedOf(const std::string& name) {
    if (name == "retry")
        return OnRefused::Retry;
    return name == "stop" ? OnRefused::Stop : OnRefused::Skip;
}

int RunModuleRead(const ModuleLinkOptions& options, int mode) {
    const char* command = mode == 0 ? "module test" : "module read";
    ModuleRun r;
    LinkWindowModel& model = r.model;
    if (const int failed = PrepareModel(options, command, model, r.run))
        return failed;
    // A controller with another factory number is refused before anything is read.
    if (mode != 0 && !options.factory.empty() && model.ConnectAndRead(true, 0) &&
        !FactoryMatches(options, model)) {
        std::fprintf(stderr, "velorm-cli %s: the controller found has the factory number %s\n",
                     command, model.FactoryNumber.c_str());
        return 1;
    }
    const bool isNew = options.module.empty();
    // Reading a new module is mode 2. Only that mode gets the library's question answered.
    if (mode != 0 && isNew) {
        mode = 2;
        r.prompts.Answer(RefusedAnswers::Question::Library,
                         options.library == "yes" ? PromptAnswer::Yes : PromptAnswer::No);
    }
    r.prompts.Answer(RefusedAnswers::Question::Replace,
                     options.yes ? PromptAnswer::Yes : PromptAnswer::No);
    if (!model.ConnectAndRead(isNew, mode)) {
        std::string reason = model.Page.Status;
        // When the replace question was asked, its text becomes the reason instead of the status,
        // because the refusal came from that question. The last such question wins.
        for (const ScriptedPrompts::Asked& asked : r.prompts.History())
            if (asked.text.find("Заменить") != std::string::npos)
                reason = asked.text;
        // Carriage returns become spaces, so that each reason stays on one line of standard error.
        std::replace(reason.begin(), reason.end(), '\r', ' ');
        std::fprintf(stderr, "velorm-cli %s: %s\n", command, reason.c_str());
        return 1;
    }
    if (mode == 0) {
        std::printf("%s\n", model.Page.Status.c_str());
        return kExitSuccess;
    }
    std::printf("%s\n", model.SavedQueue.c_str());
    // The queue was saved. Dropped lines only change the exit code to 3 and are listed on standard
    // error.
    if (model.DroppedLines.empty())
        return kExitSuccess;
    for (const std::string& line : model.DroppedLines)
        std::fprintf(stderr, "velorm-cli %s: %s\n", command, line.c_str());
    return kExitTemplateTasksOnly;
}

int RunModuleParams(const ModuleLinkOptions& options) {
    const char* command = "module params";
    ModuleRun r(OnRefusedOf(options.onRefused));
    if (const int failed = PrepareModel(options, command, r.model, r.run))
        return failed;
    // The password is queued as the text answer to the login prompt.
    r.prompts.PushText(options.password);
    const bool written = r.model.ReadParameterFile(true);
    // Skipped parameters are reported even when the reading then failed.
    for (const std::string& reason : r.prompts.Skipped())
        std::fprintf(stderr, "velorm-cli %s: skipped: %s\n", command, reason.c_str());
    if (!written) {
        std::fprintf(stderr, "velorm-cli %s: %s\n", command, r.model.Page.Status.c_str());
        return 1;
    }
    // ShownNode is not null here, because --module is required and PrepareModel checks that the
    // node is shown.
    std::printf("%s.prm\n", ModuleBasePath(*r.model.ShownNode()).c_str());
    return kExitSuccess;
}

int RunModuleFlash(const FlashOptions& given) {
    const char* command = "module flash";
    // The module link file keeps the recorder directory as a full path.
    FlashOptions options = given;
    // Made absolute before anything else, because the saved link file records the recorder
    // directory as a full path.
    if (!options.dir.empty())
        options.dir = std::filesystem::absolute(options.dir).lexically_normal().string();
    ProgramPaths paths;
    if (const int failed = OpenModules(options.paths, command, paths))
        return failed;
    ScriptedPrompts prompts;
    ScopedPrompts scope(prompts);
    LinkWindowModel model;
    model.Activate({});
    if (options.rebuild) {
        const std::string dir = ModuleDirOf(options.module, paths);
        model.FillModuleList(
            JoinPath(dir, ExtractFileName(ExcludeTrailingPathDelimiter(dir)) + ".tsk"));
        if (!model.ShownNode() || ExcludeTrailingPathDelimiter(ModuleDirOf(*model.ShownNode())) !=
                                      ExcludeTrailingPathDelimiter(dir)) {
            std::fprintf(stderr, "velorm-cli %s: no module \"%s\"\n", command,
                         options.module.c_str());
            return kExitBadInput;
        }
        // Without DIR, the model keeps the recorder directory of the module it has shown.
        if (!options.dir.empty())
            model.FlashDir = options.dir;
        if (!model.RebuildFromFlash()) {
            std::fprintf(stderr, "velorm-cli %s: %s\n", command, model.Label16.c_str());
            return 1;
        }
        std::printf("%s\n", model.SavedQueue.c_str());
        return kExitSuccess;
    }
    // Listing and saving need DIR to be an existing directory; anything else ends with 65.
    if (!DirectoryExists(options.dir)) {
        std::fprintf(stderr, "velorm-cli %s: no directory \"%s\"\n", command, options.dir.c_str());
        return kExitBadInput;
    }
    model.NewModuleForm();
    model.ControllerName = options.name;
    model.ScanFlashDirectory(options.dir);
    if (!model.FlashDamaged.empty()) {
        std::fprintf(stderr, "Поврежденные файлы:\n");
        for (const std::string& file : model.FlashDamaged)
            std::fprintf(stderr, "%s\n", file.c_str());
    }
    // Listing only: the series identifier is printed in hexadecimal, so 0 appears for the old
    // layout.
    if (options.save.empty()) {
        for (const FlashModule& m : model.FlashModules)
            std::printf("%s\t%s\t%X\t%s\n", m.Name.c_str(), m.TypeText.c_str(), m.SeriesId,
                        m.Path.c_str());
        return kExitSuccess;
    }
    // Matching is by hexadecimal value, so "01234" finds "1234". When several modules match, the
    // last one wins. A --save that does not parse matches nothing.
    const auto wanted = HexNumber(options.save);
    model.FlashSelected = -1;
    for (size_t i = 0; i < model.FlashModules.size(); ++i)
        if (wanted && HexNumber(model.FlashModules[i].Name) == wanted)
            model.FlashSelected = static_cast<int>(i);
    if (model.FlashSelected < 0) {
        std::fprintf(stderr, "velorm-cli %s: no module with the factory number %s in %s\n", command,
                     options.save.c_str(), options.dir.c_str());
        return 1;
    }
    // The only queued answer is to the question about replacing an existing task-queue file.
    prompts.PushAnswer(options.yes ? PromptAnswer::Yes : PromptAnswer::No);
    if (!model.SaveFoundFlashModule()) {
        std::string reason = model.Label16;
        // The text of the last question asked, if any, replaces the label as the reason.
        for (const ScriptedPrompts::Asked& asked : prompts.History())
            reason = asked.text;
        std::replace(reason.begin(), reason.end(), '\r', ' ');
        std::fprintf(stderr, "velorm-cli %s: %s\n", command, reason.c_str());
        return 1;
    }
    std::printf("%s\n", model.SavedQueue.c_str());
    return kExitSuccess;
}
