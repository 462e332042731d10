// What the report form editor window decides: its lists, pages, buttons, the form being
// edited, the column editor and every action of the user, without any toolkit.
#pragma once

#include <string>
#include <vector>

#include "reports/report_tree.h"
#include "screens/editor/library_tree.h"
#include "screens/editor/recycle.h"
#include "screens/editor/report_form.h"

// Pages of the right side, in the window's order.
enum EditorPage { pgGeneral = 0, pgTitle = 1, pgColumns = 2, pgSignatures = 3, pgNew = 4 };

// The control that should get the input focus after an action.
enum EditorFocus {
    efNone,
    efName,
    efTitle,
    efHeader,
    efColumns,
    efColumnTitle,
    efColumnDecimals,
    efFooter
};

struct EditorDirs {
    std::string ReportsDir;
    std::string ModulesDir;
    std::string LastDir;
    std::string LibraryDir;
};

struct ReportButtons {
    bool Add = true;
    bool Copy = false;
    bool Delete = false;
    bool Save = false;
    bool Cancel = false;  // "Отменить изменения": enabled while the open report has changes
};

// The column editor: the remembered row and the fields as the user typed them.
struct ColumnEditorState {
    int Row = -1;  // remembered row of the column list, -1 when none
    std::string Title;
    int SummaryKind = skNone;
    std::string Decimals = "0";
    bool Dirty = false;  // edited since the row was shown
    bool SaveEnabled = false;
    bool DeleteEnabled = false;
    bool CancelEnabled = false;
    std::string Message;
};

// A node of the report list: the form's index and its section (-1 for the form itself).
struct ListNode {
    int Report = -1;
    int Section = -1;
    bool operator==(const ListNode&) const = default;
};

class ReportEditor {
  public:
    explicit ReportEditor(EditorDirs dirs);

    // --- what the window shows ---
    const EditorDirs& Dirs() const { return dirs_; }
    const ReportTree& List() const { return list_; }
    ListNode Focused() const { return focused_; }
    const ReportForm& Form() const { return form_; }
    const ColumnEditorState& ColumnEditor() const { return column_; }
    int FocusedColumnRow() const { return focusedRow_; }
    const ReportButtons& Buttons() const { return buttons_; }
    bool NewPageMode() const { return newPageMode_; }  // only "Новый отчет" is visible
    int Page() const { return page_; }
    const std::string& Status() const { return status_; }
    bool StatusIsFailure() const { return statusFailure_; }
    bool Changed() const { return buttons_.Cancel; }
    const DatePreviews& Previews() const { return previews_; }
    const std::vector<RestoreEntry>& RestoreMenu() const { return restoreMenu_; }
    // Takes the control that should get the focus now (efNone when the focus stays).
    EditorFocus TakeFocusRequest();

    int OpenReportNumber() const { return openReportNumber_; }
    int NextReportNumber() const { return nextReportNumber_; }
    int NextColumnId() const { return nextColumnId_; }
    int PageToReopen() const { return pageToReopen_; }

    // Page "Новый отчет".
    const std::vector<LibraryNode>& Library() const { return library_; }
    bool OwnReportChosen() const { return ownReport_; }
    bool StandardChoiceEnabled() const { return standardEnabled_; }
    bool WithModule() const { return withModule_; }
    int LibrarySelectionCount() const { return librarySelectionCount_; }
    bool CreateEnabled() const;
    bool LibraryEnabled() const { return !ownReport_; }

    // The page of a section node (its Number in this window).
    static int SectionPage(int section);

    // --- opening ---
    // Showing the window: the restore menu is rebuilt.
    void Shown();
    // Every activation: the new-report choice is applied, the form cleared, the list read with
    // the first form shown; with no forms at all the "Новый отчет" page opens.
    void Activate();

    // --- the report list ---
    // The user moves the focus to node. A changed report asks whether to save first (once per
    // mouse press, see NewMousePress). False when the focus stays where it was.
    bool RequestFocus(ListNode node);
    // A new mouse press on the list: the leave question may be asked again.
    void NewMousePress() { askedThisPress_ = false; }
    // The check box of a section node was set to checked by the user. False when the change is
    // refused (the window puts the mark back as List() has it).
    bool SetSectionChecked(ListNode node, bool checked);

    // The user turned to another of the visible pages.
    void SelectPage(int page);

    // --- general, title and signature pages (each marks the report as changed) ---
    void SetName(const std::string& text);
    void SetSummary(const std::string& text);
    void SetDateChoice(const DateChoice& choice);
    void SetDateTitle(int kind, const std::string& text);  // 0 hourly, 1 daily, 2 monthly
    void SetTitle(const std::string& text);
    void SetHeader(const std::vector<std::string>& lines);
    void SetFooter(const std::vector<std::string>& lines);

    // --- the column list and its editor ---
    // Focuses a row of the column list; leaving an edited row saves it first. False when that
    // save was refused and the focus stays.
    bool FocusColumnRow(int row);
    void EditColumnTitle(const std::string& text);
    void EditColumnSummary(int kind);
    void EditColumnDecimals(const std::string& text);
    // Whether a key typed into the decimals field is taken: digits and backspace.
    static bool AcceptsDecimalsKey(char key);
    bool SaveColumn();
    void CancelColumn();
    void DeleteColumn();
    // Whether the row may be dragged, and onto which row it may be dropped.
    bool CanDragColumn(int row) const;
    bool CanDropColumn(int row, int target) const;
    // Drops row onto target: before it, or after it when below.
    void MoveColumn(int row, int target, bool below);

    // --- report buttons ---
    bool SaveReport();
    void CancelChanges();
    void Add();
    void CopyReport(int report);
    void DeleteReport();
    void Restore(int entry);

    // --- page "Новый отчет" ---
    void ChooseOwnReport(bool own);
    void SetWithModule(bool withModule) { withModule_ = withModule; }
    // A click on a library node given by its index path: a group opens or closes, a leaf
    // toggles its check mark.
    void ClickLibraryNode(const std::vector<int>& path);
    void Create();
    // The maintenance command: the library index is written anew.
    void RebuildLibraryIndexNow();

  private:
    void ShowNode(ListNode node);
    void LoadForm(int report);
    void ReloadList(const std::string& selectPath);
    void ClearForm();
    void ShowNewPage();
    void ApplyNewPageChoice();
    void MarkChanged();
    void ButtonsAfterShowing();
    void SetStatus(const std::string& text, bool failure = false);
    void UpdatePreviews();
    void RebuildRestoreMenu();
    // The open report has changes: ask whether to save them. False on Cancel.
    bool SettleChanges();
    int ReportIndexOf(const std::string& path) const;
    int OpenReportIndex() const;
    bool SectionHoldsData(int section) const;
    void ClearSection(int section);
    void ShowColumnRow(int row);
    void ResetColumnEditor();
    void EnsureEmptyRow();
    void RenumberColumns();
    void SetSectionMark(int section, bool checked);

    EditorDirs dirs_;
    ReportTree list_;
    ListNode focused_;
    ReportForm form_;
    ColumnEditorState column_;
    int focusedRow_ = -1;
    ReportButtons buttons_;
    bool newPageMode_ = false;
    int page_ = pgGeneral;
    std::string status_;
    bool statusFailure_ = false;
    DatePreviews previews_;
    std::vector<RestoreEntry> restoreMenu_;
    EditorFocus focusRequest_ = efNone;
    bool askedThisPress_ = false;

    int openReportNumber_ = -1;
    int nextReportNumber_ = 1;
    int nextColumnId_ = 1;
    int pageToReopen_ = pgGeneral;

    std::vector<LibraryNode> library_;
    bool libraryLoaded_ = false;
    bool ownReport_ = true;
    bool standardEnabled_ = true;
    bool withModule_ = true;
    int librarySelectionCount_ = 0;
};
