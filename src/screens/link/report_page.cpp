// The report page's rules: showing a form for the module, the column tree's focus and the
// parameters offered, assignments by hand, by popup and automatic, and saving.
#include "screens/link/report_page.h"

#include "platform/codepage.h"
#include "platform/prompts.h"
#include "reports/report_tree.h"

// Reset keeps four things across a reset: the auto-assignment source, the "только пустые" flag,
// the page tab and the restore menu. Every other field goes back to its default, queue_ included,
// because a fresh ReportPage is assigned over this one.
void ReportPage::Reset() {
    const int autoSource = AutoSource;
    const bool onlyEmpty = OnlyEmpty;
    const int tab = Tab;
    // The restore menu is moved out before the whole-object assignment would empty it, and moved
    // back afterwards.
    std::vector<DeletedReport> restore = std::move(RestoreMenu);
    *this = ReportPage{};
    AutoSource = autoSource;
    OnlyEmpty = onlyEmpty;
    Tab = tab;
    RestoreMenu = std::move(restore);
}

void ReportPage::Show(const Task_CL* queue, int queuePos, const ReportTreeNode& form,
                      const std::string& moduleReportFile, int tab) {
    // A form is loaded only when its descriptor path or the queue pointer differs from the one on
    // show. Showing the same form again keeps pending choices and unsaved edits.
    if (form.Data.Path != ShownForm() || queue != queue_) {
        Reset();
        queue_ = queue;
        QueuePos = queuePos;
        Report = LoadReportAssignment(queue, form, moduleReportFile);
        Caption = form.Data.Caption;
        // Focus starts on the first kind node. ShowAssignment passes it on to that kind's first
        // row when the kind has rows.
        if (!Report.Columns.empty())
            ShowAssignment(0, -1);
        // A freshly loaded form counts as unchanged, so both "Отменить" states start off.
        ColumnCancel = ReportCancel = false;
    }
    // A negative tab keeps the tab on show. Otherwise only the last decimal digit is used, so 12
    // selects ptColumns.
    if (tab >= 0)
        Tab = tab % 10;
}

// The pointer leads into Report.Columns and is valid only until that vector is resized or Report
// is replaced.
KindNode* ReportPage::FocusedKind() {
    return FocusKind >= 0 && FocusKind < static_cast<int>(Report.Columns.size())
               ? &Report.Columns[FocusKind]
               : nullptr;
}

ColumnRow* ReportPage::FocusedRow() {
    KindNode* node = FocusedKind();
    return node && FocusRow >= 0 && FocusRow < static_cast<int>(node->Rows.size())
               ? &node->Rows[FocusRow]
               : nullptr;
}

void ReportPage::FocusColumnNode(int kind, int row) {
    // The commit must come first: it writes the pending choice to the row being left, while
    // FocusKind and FocusRow still point at it.
    SaveAssignment();
    ShowAssignment(kind, row);
}

void ReportPage::ShowAssignment(int kind, int row) {
    FocusKind = kind;
    FocusRow = row;
    KindNode* node = FocusedKind();
    if (!node) {
        FocusKind = FocusRow = -1;
        return;
    }
    // The offered list is rebuilt only when the archive kind changes or the list is empty. Moving
    // between rows of one kind therefore keeps it.
    if (ArchiveKind != node->Kind || Offered.empty()) {
        ArchiveKind = node->Kind;
        Offered = OfferedParams(queue_, node->Kind);
    }
    ColumnCancel = false;
    if (FocusRow < 0 && !node->Rows.empty())
        FocusRow = 0;
    const ColumnRow* focused = FocusedRow();
    // A kind node without rows has no choice. Its "Удалить" depends on whether the kind itself is
    // defined.
    if (!focused) {
        FocusRow = -1;
        Choice = -1;
        DeleteEnabled = node->Defined;
        return;
    }
    Choice = -1;
    // For a defined row, Choice ends on the last offered item whose Text equals the row's text.
    // For an undefined row it stays -1.
    for (size_t i = 0; i < Offered.size(); ++i)
        if (focused->Defined && Offered[i].Text == focused->Text)
            Choice = static_cast<int>(i);
    Label4 = "Колонка " + focused->Caption;
    DeleteEnabled = focused->Defined;
}

void ReportPage::ChooseOffered(int index) {
    if (index < 0 || index >= static_cast<int>(Offered.size()))
        return;
    Choice = index;
    ColumnCancel = true;
}

bool ReportPage::SaveAssignment() {
    KindNode* node = FocusedKind();
    // A non-null FocusedRow implies a non-null node, so node can be dereferenced below.
    if (!ColumnCancel || !FocusedRow() || Choice < 0 || Choice >= static_cast<int>(Offered.size()))
        return false;
    AssignRow(*node, static_cast<size_t>(FocusRow), Offered[Choice]);
    DeleteEnabled = true;
    ColumnCancel = false;
    ReportCancel = true;
    return true;
}

void ReportPage::CancelAssignment() {
    ShowAssignment(FocusKind, FocusRow);
}

bool ReportPage::DeleteAssignment() {
    KindNode* node = FocusedKind();
    if (!node)
        return false;
    ColumnRow* row = FocusedRow();
    // With a row focused, the question names that row and its parameter. With the kind node
    // focused, it asks about every row of the kind.
    const std::string question = row ? node->Caption + ", колонка \"" + row->Caption +
                                           "\"\rУдалить назначение параметра " + row->Text + "?"
                                     : node->Caption + "\rУдалить все назначения по колонкам ?";
    if (!CurrentPrompts().Confirm("Velorm", question))
        return false;
    if (row)
        ClearRow(*node, static_cast<size_t>(FocusRow));
    else
        for (size_t r = 0; r < node->Rows.size(); ++r)
            ClearRow(*node, r);
    ShowAssignment(FocusKind, -1);
    ReportCancel = true;
    return true;
}

void ReportPage::AssignFromPopup(int index) {
    // The popup works only on a focused row. It chooses and commits in one step, so no choice is
    // left pending.
    if (!FocusedRow())
        return;
    ChooseOffered(index);
    SaveAssignment();
}

int ReportPage::AutoAssignClick() {
    // AutoSource 0 ("по колонкам") becomes -1, and 1 to 3 become 0 to 2, the same numbering as
    // ArchiveKind (hourly, daily, monthly).
    const int assigned = AutoAssign(queue_, Report.Columns, AutoSource - 1, OnlyEmpty);
    // The report is marked changed even when nothing was assigned. Re-showing the node reloads
    // Choice from the rows just written.
    ReportCancel = true;
    ShowAssignment(FocusKind, FocusRow);
    return assigned;
}

void ReportPage::ChooseOwn(int part, bool own) {
    if (part < 0 || part >= kReportTextParts || Report.Own[part] == own)
        return;
    Report.Own[part] = own;
    ReportCancel = true;
}

void ReportPage::EditTitle(const std::string& title) {
    if (title == Report.Title)
        return;
    Report.Title = title;
    ReportCancel = true;
}

void ReportPage::EditText(int part, const std::vector<std::string>& lines) {
    // Any part other than tpHeader picks Footer here. The next check still rejects parts other
    // than header and footer before anything is written.
    std::vector<std::string>& text = part == tpHeader ? Report.Header : Report.Footer;
    if ((part != tpHeader && part != tpFooter) || text == lines)
        return;
    text = lines;
    ReportCancel = true;
}

std::string ReportPage::SaveQuestion(const std::string& queueName) const {
    // The queue name is converted from the system code page to UTF-8. "\r" separates the lines of
    // the question.
    return SysToUtf8(queueName) + "\rСохранить настройки отчетного бланка \"" + Caption + "\" ?";
}

bool ReportPage::Save(const std::string& reportsDir, std::string& message) {
    if (QueuePos < 0 || ShownForm().empty()) {
        message = "Модуль не выбран";
        return false;
    }
    // The pending choice is committed first so it reaches the file. ReportCancel is cleared only
    // after a successful write, so a failed save leaves the page marked unsaved.
    SaveAssignment();
    if (!SaveModuleReport(Report, reportsDir, message))
        return false;
    ReportCancel = false;
    return true;
}
