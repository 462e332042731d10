// velorm-cli assign: a module's report form assignments changed, shown or saved through the
// link window's report page routines.
#include "cli/assign_action.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "cli/exit_codes.h"
#include "cli/text_table.h"
#include "model/configdb/config_db.h"
#include "model/queue/task_cl.h"
#include "output/reading/module_files.h"
#include "platform/files.h"
#include "reports/module_link.h"
#include "reports/report_keys.h"
#include "reports/report_tree.h"
#include "reports/text_lines.h"
#include "screens/link/report_assignment.h"
#include "shell/program_state.h"

namespace {

constexpr const char* kCommand = "velorm-cli assign";

// Prints "velorm-cli assign: message" on standard error and returns code, so callers can write
// return Fail(...).
int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kCommand, message.c_str());
    return code;
}

// Gives the index in kAssignKinds: "hour" 0, "day" 1, "month" 2, and -1 for any other name.
int KindOf(const std::string& name) {
    const auto found = std::find(kAssignKinds.begin(), kAssignKinds.end(), name);
    return found == kAssignKinds.end() ? -1 : static_cast<int>(found - kAssignKinds.begin());
}

std::optional<int> ParseHex(const std::string& text) {
    // Accepts one to four hex digits with no sign or prefix, so the value stays in 0..0xFFFF and
    // stoi cannot overflow; "1A2B" gives 6699.
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    return std::stoi(text, nullptr, 16);
}

// KIND[:ID[=HEX]] taken apart; nullopt parts are absent.
struct Target {
    int Kind = -1;
    std::optional<int> Column;
    std::optional<int> Param;
};

// For example, "day:12=1F" gives Kind 1, Column 12 and Param 31, and "month" gives Kind 2 with no
// column. "hour:5=" fails whole, because ParseHex refuses an empty text.
std::optional<Target> ParseTarget(const std::string& text) {
    Target target;
    const size_t colon = text.find(':');
    // With no colon, substr(0, npos) takes the whole text as the kind.
    target.Kind = KindOf(text.substr(0, colon));
    if (target.Kind < 0)
        return std::nullopt;
    if (colon == std::string::npos)
        return target;
    const std::string rest = text.substr(colon + 1);
    const size_t equals = rest.find('=');
    target.Column = ParseWholeNumber(rest.substr(0, equals));
    if (!target.Column)
        return std::nullopt;
    if (equals != std::string::npos) {
        target.Param = ParseHex(rest.substr(equals + 1));
        if (!target.Param)
            return std::nullopt;
    }
    return target;
}

// The descriptor node of the form named (file name or base name) in reportsDir.
const ReportTreeNode* FindForm(const ReportTree& forms, const std::string& name) {
    // When several forms match the name, the first one in forms.Nodes is taken.
    for (const ReportTreeNode& node : forms.Nodes)
        if (ExtractFileName(node.Data.Path) == name || ExtractBaseName(node.Data.Path) == name)
            return &node;
    return nullptr;
}

// Applies one change; "" when done, else why it cannot be made.
std::string Apply(const AssignChange& change, const Task_CL* queue, bool onlyEmpty,
                  ColumnTree& tree) {
    if (change.What == AssignChange::Auto) {
        // The source is either "columns" or a kind name, mapped by KindOf.
        const int source = change.Text == "columns" ? kAutoByColumns : KindOf(change.Text);
        AutoAssign(queue, tree, source, onlyEmpty);
        return "";
    }
    const std::optional<Target> target = ParseTarget(change.Text);
    KindNode* node = target ? FindKind(tree, target->Kind) : nullptr;
    // An unreadable target and a kind the module's tree lacks both give this message.
    if (!node)
        return "the module has no " + change.Text.substr(0, change.Text.find(':')) + " archives";
    std::vector<size_t> rows;
    // With no ID, every row of the kind is chosen; with an ID, only rows whose Path equals
    // ColumnIdSection(ID).
    for (size_t r = 0; r < node->Rows.size(); ++r)
        if (!target->Column || node->Rows[r].Path == ColumnIdSection(*target->Column))
            rows.push_back(r);
    if (rows.empty())
        return "the report form has no column with ID " + std::to_string(*target->Column);
    if (change.What == AssignChange::Clear) {
        // Clear empties every chosen row, while Set below assigns only the first.
        for (size_t r : rows)
            ClearRow(*node, r);
        return "";
    }
    if (!AssignNumber(queue, *node, rows.front(), *target->Param))
        return "parameter " + change.Text.substr(change.Text.find('=') + 1) +
               " is not an archive parameter of the module's " + kAssignKinds[node->Kind] +
               " tasks";
    return "";
}

void PrintTable(const ReportAssignment& report) {
    TextTable table({"Тип архива", "ID", "Колонка", "Параметр", "Задача"});
    for (const KindNode& node : report.Columns)
        for (const ColumnRow& row : node.Rows)
            table.AddRow({node.Caption, row.Path.substr(3), row.Caption,
                          row.Defined ? row.Text.substr(0, 4) : "-",
                          row.Defined ? TaskNamePart(row.Text) : ""});
    std::fputs(table.Render(0).c_str(), stdout);
}

}  // namespace

bool ValidAssignTarget(const std::string& text, bool withParameter) {
    const std::optional<Target> target = ParseTarget(text);
    // --set needs the =HEX part, and --clear must not have it.
    return target && (withParameter ? target->Param.has_value() : !target->Param.has_value());
}

int RunAssign(const AssignOptions& options) {
    ProgramPaths paths;
    std::string error;
    // Each step below that fails returns at once, before anything is written.
    if (!ResolveProgramPaths(options.paths, paths, error))
        return Fail(kExitBadInput, error);
    error = SettingsGapForModule(paths, options.module, true);
    if (!error.empty())
        return Fail(kExitBadInput, error);
    // The algorithm list must exist before Task_CL is built, since the queue is given its raw
    // pointer.
    Shell().AlgorithmList = std::make_unique<TSpisAlg>();
    // An empty database path skips opening any database.
    if (!paths.dbPath.empty() && !ConfigDb().OpenPath(paths.dbPath))
        return Fail(kExitBadInput, "cannot open the configuration database " + paths.dbPath);
    const std::string moduleDir = ModuleDirOf(options.module, paths);
    const std::string queueFile = FirstModuleFile(moduleDir, ".tsk");
    if (queueFile.empty())
        return Fail(kExitBadInput, "no module with a task queue in " + moduleDir);
    ReportTree forms;
    ListReportDescriptors(paths.reportsDir, "", forms, kListWithColumns);
    const ReportTreeNode* form = FindForm(forms, options.report);
    if (!form)
        return Fail(kExitBadInput,
                    "no report form " + options.report + " in \"" + paths.reportsDir + "\"");
    const Task_CL queue(0, paths.dbPath, "", "", queueFile, Shell().AlgorithmList.get(), false);

    const std::string reportsDir = JoinPath(moduleDir, "Reports");
    const std::string file = ModuleReportFileOf(reportsDir, form->Data.Path);
    // An existing module report file is loaded only if it has archive kinds; otherwise the
    // assignments start from the form alone.
    const bool marked = FileExists(file) && HasArchiveKinds(file);
    ReportAssignment report = LoadReportAssignment(&queue, *form, marked ? file : "");
    // Changes are applied in command-line order; the first one refused ends the command with exit
    // code 1, and nothing is saved.
    for (const AssignChange& change : options.changes) {
        const std::string refused = Apply(change, &queue, options.onlyEmpty, report.Columns);
        if (!refused.empty())
            return Fail(1, refused);
    }
    if (options.titleGiven) {
        report.Own[tpTitle] = true;
        report.Title = options.title;
    }
    const std::pair<const std::string*, int> texts[] = {{&options.headerFile, tpHeader},
                                                        {&options.footerFile, tpFooter}};
    // An empty path leaves that part as loaded; an unreadable file ends the command with
    // kExitBadInput.
    for (const auto& [path, part] : texts) {
        if (path->empty())
            continue;
        const auto lines = ReadTextLines(*path);
        if (!lines)
            return Fail(kExitBadInput, "cannot read " + *path);
        report.Own[part] = true;
        (part == tpHeader ? report.Header : report.Footer) = *lines;
    }
    // --show prints the assignments with all changes applied, but saves nothing.
    if (options.show) {
        PrintTable(report);
        return kExitSuccess;
    }
    if (!SaveModuleReport(report, reportsDir, error))
        return Fail(kExitCannotWrite, error);
    // The path computed from the form is printed on standard output once the save succeeds.
    std::printf("%s\n", file.c_str());
    return kExitSuccess;
}
