// Building the column tree, the offered parameters, loading and making assignments.
#include "screens/link/column_tree.h"

#include <algorithm>

#include "model/binary/le_fields.h"
#include "model/queue/task_cl.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/hex_values.h"
#include "reports/report_keys.h"
#include "reports/report_tree.h"
#include "screens/link/names_match.h"

std::string KindCaption(int kind) {
    static const char* const kCaptions[] = {"Часовые архивы", "Суточные архивы", "Месячные архивы"};
    // Kinds outside 0..2 give "".
    return kind >= 0 && kind < kReportKinds ? kCaptions[kind] : "";
}

std::string KindLetter(int kind) {
    static const char* const kLetters[] = {"H", "D", "M"};
    return kind >= 0 && kind < kReportKinds ? kLetters[kind] : "";
}

namespace {

bool HasEnabledTaskOfKind(const Task_CL& queue, int kind) {
    return std::any_of(queue.Tasks().begin(), queue.Tasks().end(), [&](const auto& task) {
        // A task's archive kind is compared as kind + 1, so kind 0 (hourly) matches
        // TaskArchiveKind 1.
        return task->Enabled() && task->TaskArchiveKind() == kind + 1;
    });
}

}  // namespace

std::vector<OfferedParam> OfferedParams(const Task_CL* queue, int kind) {
    std::vector<OfferedParam> offered;
    // Without a queue nothing is offered, so every later lookup fails and the rows stay
    // unassigned.
    if (!queue)
        return offered;
    for (const auto& task : queue->Tasks()) {
        if (!task->Enabled() || task->TaskArchiveKind() != kind + 1)
            continue;
        const std::string name = SysToUtf8(task->Name());
        for (int e = 0; e < task->EntryCount(); ++e) {
            const uint16_t number = task->Value1(e);
            // Both the task and the entry must be of the kind, and the no-parameter number is
            // skipped.
            if (task->ArchiveKind(e) != kind + 1 || number == kNoParameter)
                continue;
            OfferedParam param{number, task->ItemCount(e), Hex4(number) + " / " + name};
            // Duplicates are judged by the whole text. One number offered by two tasks with
            // different names appears twice, while the same number with the same task name appears
            // once.
            if (std::none_of(offered.begin(), offered.end(),
                             [&](const OfferedParam& p) { return p.Text == param.Text; }))
                offered.push_back(std::move(param));
        }
    }
    return offered;
}

const OfferedParam* FindOffered(const std::vector<OfferedParam>& offered, int number) {
    // The first match wins, so when two tasks offer the same number, the task earlier in the queue
    // is used.
    const auto found = std::find_if(offered.begin(), offered.end(),
                                    [&](const OfferedParam& p) { return p.Number == number; });
    return found == offered.end() ? nullptr : &*found;
}

std::string TaskNamePart(const std::string& text) {
    const size_t slash = text.find('/');
    // Example: "0012 / Boiler" gives "Boiler", and a text without "/" gives "".
    return slash == std::string::npos ? "" : Trim(text.substr(slash + 1));
}

ColumnTree FillColumns(const Task_CL* queue, const ReportTreeNode& form) {
    ColumnTree tree;
    const std::vector<ReportTreeNode> none;
    // A form node without a columns child gives every kind node no rows.
    const auto& columns =
        form.Children.size() > rpColumns ? form.Children[rpColumns].Children : none;
    for (int kind = 0; kind < kReportKinds; ++kind) {
        // With a queue, kinds that have no enabled task get no node. Without a queue all three
        // kinds appear.
        if (queue && !HasEnabledTaskOfKind(*queue, kind))
            continue;
        KindNode node{kind, KindCaption(kind), false, {}};
        // Every kind node gets the same rows in the same order, so row r means the same column in
        // every kind. AutoAssign relies on this when it matches rows by index.
        for (const ReportTreeNode& column : columns) {
            ColumnRow row;
            row.Path = ColumnIdSection(column.Data.Number);
            row.Caption = column.Data.Caption;
            node.Rows.push_back(std::move(row));
        }
        tree.push_back(std::move(node));
    }
    return tree;
}

KindNode* FindKind(ColumnTree& tree, int kind) {
    const auto found =
        std::find_if(tree.begin(), tree.end(), [&](const KindNode& n) { return n.Kind == kind; });
    return found == tree.end() ? nullptr : &*found;
}

const KindNode* FindKind(const ColumnTree& tree, int kind) {
    return FindKind(const_cast<ColumnTree&>(tree), kind);
}

void LoadAssignments(const Task_CL* queue, const IniFile& file, ColumnTree& tree) {
    for (KindNode& node : tree) {
        const std::vector<OfferedParam> offered = OfferedParams(queue, node.Kind);
        const std::string key = kKeyArchive + KindLetter(node.Kind);
        for (size_t r = 0; r < node.Rows.size(); ++r) {
            // A missing key reads as 0, which means unassigned. A number that is no longer offered
            // is cleared as well.
            const long long number = ReadHexKey(file, node.Rows[r].Path, key, 0);
            const OfferedParam* param = FindOffered(offered, static_cast<int>(number));
            if (param && number != 0)
                AssignRow(node, r, *param);
            else
                ClearRow(node, r);
        }
        // Marks the kind here too, for a node with no rows, where no Assign or Clear call would
        // mark it.
        MarkKind(node);
    }
}

void AssignRow(KindNode& node, size_t row, const OfferedParam& param) {
    // at() throws std::out_of_range for a row past the end.
    ColumnRow& r = node.Rows.at(row);
    r.Number = param.Number;
    r.Text = param.Text;
    r.Defined = true;
    r.ItemCount = param.ItemCount;
    MarkKind(node);
}

bool AssignNumber(const Task_CL* queue, KindNode& node, size_t row, int number) {
    const std::vector<OfferedParam> offered = OfferedParams(queue, node.Kind);
    const OfferedParam* param = FindOffered(offered, number);
    // A number that is not offered leaves the row as it was.
    if (param)
        AssignRow(node, row, *param);
    return param != nullptr;
}

void ClearRow(KindNode& node, size_t row) {
    ColumnRow& r = node.Rows.at(row);
    r.Number = 0;
    r.Text.clear();
    r.Defined = false;
    r.ItemCount = 0;
    MarkKind(node);
}

void MarkKind(KindNode& node) {
    node.Defined = std::any_of(node.Rows.begin(), node.Rows.end(),
                               [](const ColumnRow& r) { return r.Defined; });
}

int AutoAssign(const Task_CL* queue, ColumnTree& tree, int source, bool onlyEmpty) {
    if (tree.empty())
        return 0;
    // The column titles are the same in every node, so the first node serves for kAutoByColumns. A
    // source kind without a node stops here with 0.
    const KindNode* from = source == kAutoByColumns ? &tree.front() : FindKind(tree, source);
    if (!from)
        return 0;
    std::vector<std::string> names;
    for (const ColumnRow& row : from->Rows)
        names.push_back(source == kAutoByColumns ? row.Caption : TaskNamePart(row.Text));
    int assigned = 0;
    for (KindNode& node : tree) {
        // With kAutoByColumns (-1) no node is skipped.
        if (node.Kind == source)
            continue;
        const std::vector<OfferedParam> offered = OfferedParams(queue, node.Kind);
        for (size_t r = 0; r < node.Rows.size() && r < names.size(); ++r) {
            // A row without a reference name is skipped, such as an untitled column or a row that
            // is unassigned in the source kind.
            if ((onlyEmpty && node.Rows[r].Defined) || names[r].empty())
                continue;
            const auto match = std::find_if(offered.begin(), offered.end(), [&](const auto& p) {
                return NamesMatch(names[r], TaskNamePart(p.Text));
            });
            if (match != offered.end()) {
                AssignRow(node, r, *match);
                // When onlyEmpty is false, the count also includes rows that already had an
                // assignment and were assigned again.
                ++assigned;
            }
        }
    }
    return assigned;
}
