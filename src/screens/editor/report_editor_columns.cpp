// The report form editor's column list and column editor.
#include "screens/editor/report_editor.h"

#include <algorithm>
#include <charconv>

#include "platform/prompts.h"

namespace {

// The one-digit limit matters because DecimalsOfFormat reads back only the character after the
// dot, so a stored 12 would come back as 1.
constexpr int kMaxDecimals = 9;  // one digit, as the stored format is read back

// Turns the typed decimals into the stored count. Text that is empty, holds a non-digit or does
// not fit an int gives 2, and a value above 9 is cut to 9, so "12" is stored as 9 and written as
// "%1.9f".
int DecimalsOf(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return 2;
    return std::clamp(value, 0, kMaxDecimals);
}

}  // namespace

void ReportEditor::ResetColumnEditor() {
    // Returns the editor to its defaults: no remembered row, decimals "0", every button disabled
    // and no message.
    column_ = ColumnEditorState{};
}

void ReportEditor::ShowColumnRow(int row) {
    if (row < 0 || row >= static_cast<int>(form_.Columns.size()))
        return;
    const S_vst2& r = form_.Columns[row];
    focusedRow_ = row;
    column_.Row = row;
    column_.Title = r.Title;
    // Only a real column loads its decimals and summary kind. For the trailing empty row these two
    // fields keep what the editor held before, while the title becomes the empty row's title.
    if (r.IsColumn()) {
        column_.Decimals = std::to_string(r.Decimals);
        column_.SummaryKind = r.SummaryKind;
    }
    column_.Dirty = false;
    column_.CancelEnabled = false;
    // Save stays enabled even before anything is typed, while Delete is offered only for a real
    // column and never for the empty row.
    column_.SaveEnabled = true;
    column_.DeleteEnabled = r.IsColumn();
    column_.Message.clear();
}

bool ReportEditor::FocusColumnRow(int row) {
    if (row < 0 || row >= static_cast<int>(form_.Columns.size()))
        return false;
    if (column_.Dirty && row == column_.Row)
        return true;  // the row being edited keeps what was typed
    // Leaving an edited row saves it first. A refused save, caused by an empty title or empty
    // decimals, keeps both the focus and the typed text.
    if (column_.Dirty && !SaveColumn())
        return false;
    ShowColumnRow(row);
    return true;
}

void ReportEditor::EditColumnTitle(const std::string& text) {
    if (column_.Title == text)
        return;
    column_.Title = text;
    column_.Dirty = column_.SaveEnabled = column_.CancelEnabled = true;
}

void ReportEditor::EditColumnSummary(int kind) {
    if (column_.SummaryKind == kind)
        return;
    column_.SummaryKind = std::clamp(kind, static_cast<int>(skNone), static_cast<int>(skSum));
    column_.Dirty = column_.SaveEnabled = column_.CancelEnabled = true;
}

void ReportEditor::EditColumnDecimals(const std::string& text) {
    std::string digits;
    // Non-digits are dropped rather than refused, so a pasted "1a2" becomes "12". An empty result
    // is allowed here and is caught later by SaveColumn.
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    if (column_.Decimals == digits)
        return;
    column_.Decimals = digits;
    column_.Dirty = column_.SaveEnabled = column_.CancelEnabled = true;
}

bool ReportEditor::AcceptsDecimalsKey(char key) {
    return (key >= '0' && key <= '9') || key == '\b';
}

bool ReportEditor::SaveColumn() {
    // An empty title is reported before empty decimals. Either way the columns page is turned to
    // and the field asks for the focus, and nothing in the form changes.
    if (column_.Title.empty() || column_.Decimals.empty()) {
        const bool noTitle = column_.Title.empty();
        column_.Message =
            noTitle ? "Не указано название колонки" : "Не указано количество знаков после запятой";
        page_ = pgColumns;
        focusRequest_ = noTitle ? efColumnTitle : efColumnDecimals;
        return false;
    }
    int r = column_.Row;
    // An editor with no valid row saves into the trailing empty row, appending one first when the
    // list ends in a column.
    if (r < 0 || r >= static_cast<int>(form_.Columns.size())) {
        if (form_.Columns.empty() || form_.Columns.back().IsColumn())
            form_.Columns.push_back(S_vst2{});
        r = static_cast<int>(form_.Columns.size()) - 1;
    }
    S_vst2& row = form_.Columns[r];
    row.Title = column_.Title;
    row.SummaryKind = column_.SummaryKind;
    row.Decimals = DecimalsOf(column_.Decimals);
    row.Position = r;
    // The empty row has ID -1, so saving into it gives it the next free ID, which is what makes
    // IsColumn true for it.
    if (row.ID <= 0)
        row.ID = nextColumnId_++;
    column_.Dirty = false;
    MarkChanged();
    // After the empty row is filled, a new empty row is added and shown, ready for the next
    // column. Saving an existing column keeps that column shown.
    if (form_.Columns.back().IsColumn()) {
        EnsureEmptyRow();
        ShowColumnRow(static_cast<int>(form_.Columns.size()) - 1);
    } else {
        ShowColumnRow(r);
    }
    return true;
}

void ReportEditor::CancelColumn() {
    if (column_.Row >= 0 && column_.Row < static_cast<int>(form_.Columns.size()))
        ShowColumnRow(column_.Row);
    else
        ResetColumnEditor();
}

void ReportEditor::DeleteColumn() {
    const int r = column_.Row;
    if (r < 0 || r >= static_cast<int>(form_.Columns.size()) || !form_.Columns[r].IsColumn())
        return;
    const S_vst2& row = form_.Columns[r];
    if (!CurrentPrompts().Confirm("Velorm", "Удалить колонку " + std::to_string(row.Position + 1) +
                                                " \"" + row.Title + "\" ?"))
        return;
    // After the erase the positions are renumbered, so the column sections written later stay
    // 0..n-1. The empty row is ensured before a neighbour is shown.
    form_.Columns.erase(form_.Columns.begin() + r);
    RenumberColumns();
    EnsureEmptyRow();
    MarkChanged();
    // Shows the row that took the deleted one's place, or the row before it when the deleted row
    // was the last.
    ShowColumnRow(r < static_cast<int>(form_.Columns.size()) ? r : r - 1);
}

void ReportEditor::EnsureEmptyRow() {
    if (form_.Columns.empty() || form_.Columns.back().IsColumn()) {
        S_vst2 empty;
        empty.Position = static_cast<int>(form_.Columns.size());
        form_.Columns.push_back(empty);
    }
}

void ReportEditor::RenumberColumns() {
    for (size_t i = 0; i < form_.Columns.size(); ++i)
        form_.Columns[i].Position = static_cast<int>(i);
}

bool ReportEditor::CanDragColumn(int row) const {
    return row >= 0 && row < static_cast<int>(form_.Columns.size()) &&
           form_.Columns[row].IsColumn();
}

bool ReportEditor::CanDropColumn(int row, int target) const {
    // Neither end may be the empty row, so a column is never moved below it.
    return row != target && CanDragColumn(row) && CanDragColumn(target);
}

void ReportEditor::MoveColumn(int row, int target, bool below) {
    if (!CanDropColumn(row, target))
        return;
    // A pending edit is saved before the move, because the ShowColumnRow at the end would
    // otherwise drop the typed text. A refused save cancels the move.
    if (column_.Dirty && !SaveColumn())
        return;
    const S_vst2 moved = form_.Columns[row];
    form_.Columns.erase(form_.Columns.begin() + row);
    // Erasing the dragged row shifts later rows up by one. Example: row 1 dropped above target 3
    // is erased, target becomes 2 and the row is inserted at 2, just before the former target. Row
    // 3 dropped below target 1 lands at 2.
    if (row < target)
        --target;
    const int at = below ? target + 1 : target;
    form_.Columns.insert(form_.Columns.begin() + at, moved);
    RenumberColumns();
    MarkChanged();
    ShowColumnRow(at);
}
