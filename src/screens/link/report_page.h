// The page "Отчеты" of the link window without the toolkit: the report form on show for the
// module, its title, header and signature choices, the column tree with the focused node, the
// archive kind and parameters offered for it, the automatic assignment and the state of the
// "Отменить" buttons.
#pragma once

#include <string>
#include <vector>

#include "screens/link/report_assignment.h"
#include "screens/link/report_recycle.h"

class Task_CL;
struct ReportTreeNode;

inline constexpr const char* kOwnChoices[] = {"Общие настройки формы", "Собственные настройки"};
// Pages of pc2.
enum ReportPageTab { ptTitle = 0, ptHeader = 1, ptColumns = 2, ptFooter = 3 };
// Items of "Настроить": by columns, then one per archive kind.
inline constexpr const char* kAutoSources[] = {"по колонкам", "по часовым", "по суточным",
                                               "по месячным"};

class ReportPage {
  public:
    // Forgets the form on show and empties the page (ResetReportPage).
    void Reset();
    // The form on show (its descriptor path), "" when none.
    const std::string& ShownForm() const { return Report.FormPath; }

    // Shows form with the module's queue (nullptr: none; it must live until the next Show or
    // Reset) and the module report file ("" when the module has none for the form), unless
    // it is on show already; then page tab (-1 keeps the tab on show).
    void Show(const Task_CL* queue, int queuePos, const ReportTreeNode& form,
              const std::string& moduleReportFile, int tab);

    // Focus reaches a node of the column tree (row -1: the kind node): a pending choice is
    // first committed to the row left, then the node is shown (ShowAssignment) and the
    // archive popup rebuilt. A kind node with rows passes the focus to its first row.
    void FocusColumnNode(int kind, int row);
    // A choice in "Укажите архивный параметр".
    void ChooseOffered(int index);
    // Commits the pending choice to the focused row (SaveAssignment); false when none.
    bool SaveAssignment();
    // "Отменить" of the column.
    void CancelAssignment();
    // "Удалить" of the column: asks, then clears the focused row or every row of the focused
    // kind. False when nothing was cleared.
    bool DeleteAssignment();
    // An item of the archive popup menu: assigned to the focused row at once.
    void AssignFromPopup(int index);
    // "Авто" with AutoSource and OnlyEmpty. Returns the number of rows assigned.
    int AutoAssignClick();
    // A choice of RadioGroup2, 3 or 4 (part tpTitle, tpHeader, tpFooter).
    void ChooseOwn(int part, bool own);
    // A key typed in the title field or a memo.
    void EditTitle(const std::string& title);
    void EditText(int part, const std::vector<std::string>& lines);

    // The question asked before saving with a question.
    std::string SaveQuestion(const std::string& queueName) const;
    // "Сохранить отчет" after the question: commits the pending choice and writes the module
    // report file into reportsDir. False with message set when nothing was written.
    bool Save(const std::string& reportsDir, std::string& message);

    // State shown by the window.
    int QueuePos = -1;        // vst4's Tag
    std::string Caption;      // GroupBox3's caption: the form's name
    int Tab = ptTitle;        // pc2
    ReportAssignment Report;  // choices, texts and the column tree
    int FocusKind = -1;       // index into Report.Columns, -1 none
    int FocusRow = -1;        // -1: the kind node
    std::string Label4 = "Колонка";
    int ArchiveKind = -1;  // "Тип архива": 0 hourly, 1 daily, 2 monthly; -1 none
    std::vector<OfferedParam> Offered;  // "Укажите архивный параметр" and the popup menu
    int Choice = -1;                    // the chosen item of Offered
    bool ColumnCancel = false;   // "Отменить" of the column: a choice pending
    bool ReportCancel = false;   // "Отменить" of the report: unsaved changes
    bool DeleteEnabled = false;  // "Удалить" of the column
    int AutoSource = 0;          // "Настроить"
    bool OnlyEmpty = false;      // "только пустые"
    std::vector<DeletedReport> RestoreMenu;

  private:
    void ShowAssignment(int kind, int row);
    KindNode* FocusedKind();
    ColumnRow* FocusedRow();
    void Changed();

    const Task_CL* queue_ = nullptr;
};
