// The column tree of the link window's report page: per archive kind of the module, the
// form's columns with the archive parameter assigned to each, and the parameters offered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IniFile;
class Task_CL;
struct ReportTreeNode;

// Archive kinds of a report: 0 hourly, 1 daily, 2 monthly.
inline constexpr int kReportKinds = 3;
// "Часовые архивы", "Суточные архивы", "Месячные архивы".
std::string KindCaption(int kind);
// "H", "D", "M": the letter of the kind's keys in a module report file.
std::string KindLetter(int kind);
// The parameter number that is no parameter.
inline constexpr uint16_t kNoParameter = 0xFFFF;

// A parameter that can be assigned to a column: an archive entry of an enabled task.
struct OfferedParam {
    uint16_t Number = 0;     // the entry's Value1
    uint16_t ItemCount = 0;  // its archive depth
    std::string Text;        // "NNNN / " + the task's name (UTF-8)
};

// The parameters offered for kind k, in queue order: every entry of every enabled task of
// archive kind k + 1 whose parameter is of archive kind k + 1 and names a real parameter
// (not FFFFh); an entry giving the same text as an earlier one is offered once.
std::vector<OfferedParam> OfferedParams(const Task_CL* queue, int kind);
// The offered parameter of that number, or nullptr.
const OfferedParam* FindOffered(const std::vector<OfferedParam>& offered, int number);
// The task-name part of an assignment text: what follows its first "/", trimmed.
std::string TaskNamePart(const std::string& text);

struct ColumnRow {
    std::string Path;     // "Id_" + the column ID: its section in the module report file
    std::string Caption;  // the column title
    std::string Text;     // the assignment text, "" when none
    int Number = 0;       // the assigned parameter number, 0 when none
    bool Defined = false;
    uint16_t ItemCount = 0;  // the assigned parameter's archive depth
};

struct KindNode {
    int Kind = 0;
    std::string Caption;
    bool Defined = false;  // some row is assigned
    std::vector<ColumnRow> Rows;
};

using ColumnTree = std::vector<KindNode>;

// One node per kind the queue has enabled tasks of (all three without a queue), each with one
// row per column of the form node (whose third child lists the columns).
ColumnTree FillColumns(const Task_CL* queue, const ReportTreeNode& form);
// The node of that kind, or nullptr.
KindNode* FindKind(ColumnTree& tree, int kind);
const KindNode* FindKind(const ColumnTree& tree, int kind);

// Reads Archive<letter> of every row's section and assigns the parameter of that number when
// it is offered for the row's kind; other rows stay unassigned. Marks the kinds.
void LoadAssignments(const Task_CL* queue, const IniFile& file, ColumnTree& tree);

void AssignRow(KindNode& node, size_t row, const OfferedParam& param);
// Assigns the parameter of that number when it is offered for the node's kind; false (nothing
// changed) when it is not.
bool AssignNumber(const Task_CL* queue, KindNode& node, size_t row, int number);
void ClearRow(KindNode& node, size_t row);
// Defined := some row of the kind assigned.
void MarkKind(KindNode& node);

// Sources of the automatic assignment: by column titles, or by the tasks assigned in a kind.
inline constexpr int kAutoByColumns = -1;
// Assigns, for every kind node but the source's, to each row (only unassigned rows when
// onlyEmpty) the first offered parameter whose task name NamesMatch the row's reference name:
// its column title (kAutoByColumns), or the task name of its assignment in the source kind.
// A source kind without a node assigns nothing. Returns the number of rows assigned.
int AutoAssign(const Task_CL* queue, ColumnTree& tree, int source, bool onlyEmpty);
