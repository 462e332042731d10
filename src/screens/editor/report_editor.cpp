// The report form editor's list, pages, buttons and the saving, copying, deleting and
// restoring of forms.
#include "screens/editor/report_editor.h"

#include <utility>

#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "reports/atomic_copy.h"
#include "reports/report_keys.h"
#include "reports/report_numbers.h"
#include "screens/editor/copy_name.h"
#include "screens/editor/module_reports.h"

namespace {

// The caption of every question and message the editor shows.
constexpr const char* kCaption = "Velorm";

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

ReportEditor::ReportEditor(EditorDirs dirs) : dirs_(std::move(dirs)) {
    // The form always keeps at least one row; a single row that is not a column stands for a form
    // without columns.
    form_.Columns = {S_vst2{}};
    UpdatePreviews();
}

EditorFocus ReportEditor::TakeFocusRequest() {
    // Hands over the pending focus request and clears it, so each request is delivered once.
    return std::exchange(focusRequest_, efNone);
}

int ReportEditor::SectionPage(int section) {
    // Only the title has a page of its own; every other section is shown on the page with the same
    // number.
    return section == rpTitle ? pgTitle : section;
}

void ReportEditor::Shown() {
    RebuildRestoreMenu();
}

void ReportEditor::Activate() {
    ApplyNewPageChoice();
    ClearForm();
    ReloadList("");
    // After clearing and reloading, an empty selection leaves focused_.Report at -1, and the
    // new-form page is opened.
    if (focused_.Report < 0)
        Add();
}

// --- the report list ---

void ReportEditor::ReloadList(const std::string& selectPath) {
    // Fills list_, selects selectPath when it is listed, and keeps the number a new form will
    // take; the selected report is then shown without a section.
    nextReportNumber_ =
        ListReportDescriptors(dirs_.ReportsDir, selectPath, list_, kListWithCheckBoxes);
    focused_ = {};
    if (list_.Selected >= 0)
        ShowNode({list_.Selected, -1});
}

int ReportEditor::ReportIndexOf(const std::string& path) const {
    for (size_t i = 0; i < list_.Nodes.size(); ++i)
        if (list_.Nodes[i].Data.Path == path)
            return static_cast<int>(i);
    return -1;
}

int ReportEditor::OpenReportIndex() const {
    // The open report is found by number, not by index, so it survives reloads; the result is -1
    // when nothing is open or its number is no longer listed.
    if (openReportNumber_ < 0)
        return -1;
    for (size_t i = 0; i < list_.Nodes.size(); ++i)
        if (list_.Nodes[i].Data.Number == openReportNumber_)
            return static_cast<int>(i);
    return -1;
}

void ReportEditor::ShowNode(ListNode node) {
    if (node.Report < 0 || node.Report >= static_cast<int>(list_.Nodes.size()))
        return;
    // Choosing a list node leaves the new-form page for the general page.
    if (newPageMode_) {
        newPageMode_ = false;
        page_ = pgGeneral;
    }
    // The form is reread from disk only when another report is chosen, so moving between sections
    // of the open report keeps unsaved edits.
    const bool other = list_.Nodes[node.Report].Data.Number != openReportNumber_;
    if (other) {
        openReportNumber_ = list_.Nodes[node.Report].Data.Number;
        LoadForm(node.Report);
    }
    focused_ = node;
    page_ = node.Section >= 0 ? SectionPage(node.Section) : pgGeneral;
    // On the columns page the first row goes into the column editor unless a column edit is
    // pending.
    if (page_ == pgColumns && !column_.Dirty)
        ShowColumnRow(0);
    // Buttons are reset only for a newly loaded or unchanged report, so pending edits keep Save
    // and Cancel on.
    if (other || !Changed())
        ButtonsAfterShowing();
}

void ReportEditor::LoadForm(int report) {
    form_ = ReadReportForm(list_.Nodes[report].Data.Path, nextColumnId_);
    ResetColumnEditor();
    focusedRow_ = -1;
    UpdatePreviews();
}

bool ReportEditor::RequestFocus(ListNode node) {
    // True means focus is now at node; if focus is already there, no question is needed.
    if (node == focused_)
        return true;
    if (node.Report < 0 || node.Report >= static_cast<int>(list_.Nodes.size()))
        return false;
    // Moving within the open report leaves nothing behind.
    if (!Changed() || list_.Nodes[node.Report].Data.Number == openReportNumber_) {
        ShowNode(node);
        return true;
    }
    // While askedThisPress_ is set, the question is not repeated and the request fails.
    if (askedThisPress_)
        return false;
    askedThisPress_ = true;
    // The path is kept because saving reloads the list, after which the node is found again by its
    // path.
    const std::string target = list_.Nodes[node.Report].Data.Path;
    switch (CurrentPrompts().Ask(kCaption, "Сохранить измененные данные отчета ?",
                                 PromptButtons::YesNoCancel, PromptIcon::Question)) {
        case PromptAnswer::Yes: {
            if (!SaveReport())
                return false;
            const int index = ReportIndexOf(target);
            if (index < 0)
                return false;
            ShowNode({index, node.Section});
            return true;
        }
        case PromptAnswer::No:
            // The edits are dropped but focus stays where it was, so the caller has to request the
            // node again.
            CancelChanges();
            return false;
        default:
            return false;
    }
}

bool ReportEditor::SettleChanges() {
    // True when the caller may go on: nothing changed, the changes were saved, or they were
    // dropped; Cancel or a failed save gives false.
    if (!Changed())
        return true;
    switch (CurrentPrompts().Ask(kCaption, "Сохранить измененные данные отчета ?",
                                 PromptButtons::YesNoCancel, PromptIcon::Question)) {
        case PromptAnswer::Yes:
            return SaveReport();
        case PromptAnswer::No:
            CancelChanges();
            return true;
        default:
            return false;
    }
}

bool ReportEditor::SectionHoldsData(int section) const {
    switch (section) {
        case rpTitle:
            return !form_.Title.empty();
        case rpHeader:
            return !form_.Header.empty();
        case rpColumns:
            // More than the placeholder row, or that row being a real column, counts as data.
            return form_.Columns.size() > 1 || form_.Columns.front().IsColumn();
        default:
            // Every other section value is treated as the footer.
            return !form_.Footer.empty();
    }
}

void ReportEditor::ClearSection(int section) {
    switch (section) {
        case rpTitle:
            form_.Title.clear();
            focusRequest_ = efTitle;
            break;
        case rpHeader:
            form_.Header.clear();
            focusRequest_ = efHeader;
            break;
        // Columns go back to the single placeholder row, and the column editor is reset.
        case rpColumns:
            form_.Columns = {S_vst2{}};
            ResetColumnEditor();
            focusedRow_ = -1;
            break;
        default:
            form_.Footer.clear();
            break;
    }
}

void ReportEditor::SetSectionMark(int section, bool checked) {
    // Each report node is expected to have one child per section, indexed by section.
    if (focused_.Report >= 0)
        list_.Nodes[focused_.Report].Children[section].Checked = checked;
}

bool ReportEditor::SetSectionChecked(ListNode node, bool checked) {
    if (node.Report < 0 || node.Report >= static_cast<int>(list_.Nodes.size()) ||
        node.Section < 0 || node.Section > rpFooter)
        return false;
    // While the open report has unsaved edits, marks on another report are refused with a warning
    // rather than a save question.
    if (Changed() && list_.Nodes[node.Report].Data.Number != openReportNumber_) {
        CurrentPrompts().Message(kCaption, "Сначала сохраните изменения в открытом отчете",
                                 PromptIcon::Warning);
        return false;
    }
    if (!RequestFocus(node))
        return false;
    page_ = SectionPage(node.Section);
    // Checking only marks the section and moves focus to its control; the form stays unchanged.
    if (checked) {
        SetSectionMark(node.Section, true);
        static constexpr EditorFocus kControls[] = {efTitle, efHeader, efColumns, efFooter};
        focusRequest_ = kControls[node.Section];
        return true;
    }
    // Unchecking a section that holds data asks first; declining keeps both the mark and the data,
    // and an empty section is unmarked without asking.
    if (SectionHoldsData(node.Section)) {
        const std::string caption = list_.Nodes[node.Report].Children[node.Section].Data.Caption;
        if (!CurrentPrompts().Confirm(kCaption, caption + " - удалить данные ?"))
            return false;
        ClearSection(node.Section);
        MarkChanged();
    }
    SetSectionMark(node.Section, false);
    return true;
}

// --- the edit pages ---

void ReportEditor::SelectPage(int page) {
    // On the new-form page only pgNew can be chosen; otherwise only pgGeneral through
    // pgSignatures.
    if (newPageMode_ ? page == pgNew : (page >= pgGeneral && page <= pgSignatures))
        page_ = page;
}

void ReportEditor::MarkChanged() {
    // Any edit turns Save and Cancel on and Add off until the form is saved or cancelled.
    buttons_.Cancel = true;
    buttons_.Save = true;
    buttons_.Add = false;
}

void ReportEditor::ButtonsAfterShowing() {
    buttons_ = ReportButtons{true, true, true, true, false};
}

void ReportEditor::SetStatus(const std::string& text, bool failure) {
    status_ = text;
    statusFailure_ = failure;
}

void ReportEditor::UpdatePreviews() {
    // The previews always follow the current date choice and are shown for the present time.
    previews_ = MakeDatePreviews(ComposeDateFormat(form_.Date), Now());
}

namespace {

template <typename T>
bool Assign(T& field, const T& value) {
    // Returns whether the value changed; the setters mark the form changed only then, so writing
    // back an unchanged value leaves the buttons alone.
    if (field == value)
        return false;
    field = value;
    return true;
}

}  // namespace

void ReportEditor::SetName(const std::string& text) {
    if (Assign(form_.Name, text))
        MarkChanged();
}

void ReportEditor::SetSummary(const std::string& text) {
    if (Assign(form_.Summary, text))
        MarkChanged();
}

void ReportEditor::SetDateChoice(const DateChoice& choice) {
    // An identical choice neither recomputes the previews nor marks the form changed.
    if (form_.Date.FourDigitYear == choice.FourDigitYear &&
        form_.Date.TimeChoice == choice.TimeChoice && form_.Date.Minutes == choice.Minutes)
        return;
    form_.Date = choice;
    UpdatePreviews();
    MarkChanged();
}

void ReportEditor::SetDateTitle(int kind, const std::string& text) {
    std::string* titles[] = {&form_.DateTitleH, &form_.DateTitleD, &form_.DateTitleM};
    // kind 0, 1 and 2 pick the hour, day and month titles; other kinds are ignored.
    if (kind >= 0 && kind <= 2 && Assign(*titles[kind], text))
        MarkChanged();
}

void ReportEditor::SetTitle(const std::string& text) {
    if (Assign(form_.Title, text))
        MarkChanged();
}

void ReportEditor::SetHeader(const std::vector<std::string>& lines) {
    if (Assign(form_.Header, lines))
        MarkChanged();
}

void ReportEditor::SetFooter(const std::vector<std::string>& lines) {
    if (Assign(form_.Footer, lines))
        MarkChanged();
}

// --- report buttons ---

bool ReportEditor::SaveReport() {
    // The page to show after saving; the new-form page gives way to the general page.
    pageToReopen_ = page_ == pgNew ? pgGeneral : page_;
    SetStatus("");
    if (column_.Dirty) {
        if (CurrentPrompts().Confirm(kCaption, "Сохранить измененные данные в таблице отчета ?"))
            SaveColumn();
        else
            CancelColumn();
    }
    // A column edit that was neither saved nor cancelled blocks saving the form.
    if (column_.Dirty) {
        SetStatus("Отчет не сохранен, необходимо ввести все данные в таблице", true);
        return false;
    }
    const int open = OpenReportIndex();
    // An open form overwrites its own file; a new one takes the file of the next free number.
    const std::string path = open >= 0
                                 ? list_.Nodes[open].Data.Path
                                 : JoinPath(dirs_.ReportsDir, ReportFileName(nextReportNumber_));
    const std::string fileName = ExtractFileName(path);
    const std::string baseName = ExtractBaseName(path);
    // Columns missing from the form are erased from the module report files only for an existing
    // form with Delete available; kept holds the IDs of the real column rows.
    if (open >= 0 && buttons_.Delete) {
        std::vector<int> kept;
        for (const S_vst2& row : form_.Columns)
            if (row.IsColumn())
                kept.push_back(row.ID);
        EraseGoneColumns(dirs_.ModulesDir, fileName, GoneColumnIds(path, kept));
    }
    IniFile ini(path);
    // The name reaches the module report files before the descriptor is written, and only when the
    // file already has a Report section whose stored name (the base name by default) differs.
    if (ini.SectionExists(kSecReport) &&
        ini.ReadString(kSecReport, kKeyName, baseName) != form_.Name)
        PropagateReportName(dirs_.ModulesDir, fileName, form_.Name);
    WriteReportForm(ini, form_);
    if (!ini.Save()) {
        SetStatus("Отчет не сохранен: не удалось записать файл " + path, true);
        return false;
    }
    ButtonsAfterShowing();
    const std::string name = form_.Name.empty() ? baseName : form_.Name;
    // The list is reloaded with the saved file selected; for a new form, that selection loads it
    // from disk.
    ReloadList(path);
    SetStatus("Отчет " + Quoted(name) + " сохранен на диске");
    const int index = ReportIndexOf(path);
    if (index >= 0) {
        // The remembered page is turned into the section to reopen through sections; a page
        // outside pgGeneral..pgSignatures falls back to the general page's entry.
        const int sections[] = {-1, rpTitle, rpColumns, rpFooter};
        ShowNode(
            {index,
             sections[pageToReopen_ >= pgGeneral && pageToReopen_ <= pgSignatures ? pageToReopen_
                                                                                  : pgGeneral]});
    }
    return true;
}

void ReportEditor::CancelChanges() {
    const int open = OpenReportIndex();
    // With no open form, the new form is cleared and Add is turned back on.
    if (open < 0) {
        ClearForm();
        buttons_.Add = true;
        return;
    }
    const ListNode focus = focused_;
    const std::string path = list_.Nodes[open].Data.Path;
    // Forgetting the open number makes ShowNode reread the form from disk; focus returns only when
    // it was on the open report.
    openReportNumber_ = -1;
    ReloadList(path);
    const int index = ReportIndexOf(path);
    if (index >= 0 && focus.Report == open)
        ShowNode({index, focus.Section});
}

void ReportEditor::ClearForm() {
    page_ = pgGeneral;
    form_.Name.clear();
    form_.Title.clear();
    form_.Header.clear();
    form_.Footer.clear();
    form_.Columns = {S_vst2{}};
    // Column IDs of a new form start at 1; a loaded form passes nextColumnId_ to ReadReportForm
    // instead.
    nextColumnId_ = 1;
    ResetColumnEditor();
    focusedRow_ = -1;
    SetStatus("");
    buttons_ = ReportButtons{};
    openReportNumber_ = -1;
    focused_ = {};
    focusRequest_ = efName;
    UpdatePreviews();
}

void ReportEditor::Add() {
    // The form itself is not cleared here; Activate and DeleteReport call ClearForm before this.
    focused_ = {};
    buttons_ = ReportButtons{};
    ShowNewPage();
}

void ReportEditor::CopyReport(int report) {
    // Unsaved edits are settled first, and Cancel there aborts the copy.
    if (report < 0 || report >= static_cast<int>(list_.Nodes.size()) || !SettleChanges())
        return;
    const std::string path = list_.Nodes[report].Data.Path;
    const std::string target = JoinPath(dirs_.ReportsDir, ReportFileName(nextReportNumber_));
    // The copy's name comes from the source file: "Отчет" becomes "Отчет Копия(1)", and an empty
    // name stays empty.
    const std::string name = Trim(IniFile(path).ReadString(kSecReport, kKeyName, ""));
    if (!CopyFileAtomic(path, target))
        return;
    IniFile copy(target);
    copy.WriteString(kSecReport, kKeyName, CopyName(name));
    // The save result is not checked; the list is reloaded with the copy selected.
    copy.Save();
    ReloadList(target);
}

void ReportEditor::DeleteReport() {
    const int open = OpenReportIndex();
    if (open < 0)
        return;
    const ReportTreeNode& node = list_.Nodes[open];
    // The form's name, or else the list caption, also decides which module files are recycled.
    const std::string name = form_.Name.empty() ? node.Data.Caption : form_.Name;
    if (!CurrentPrompts().Confirm(kCaption, "Удалить отчет " + Quoted(name + " ") + "?"))
        return;
    const std::string path = node.Data.Path;
    const int count = static_cast<int>(list_.Nodes.size());
    // After deletion the next report is selected, else the previous one, else none.
    const std::string select = open + 1 < count ? list_.Nodes[open + 1].Data.Path
                               : open > 0       ? list_.Nodes[open - 1].Data.Path
                                                : "";
    if (!RecycleReportForm({dirs_.ReportsDir, dirs_.ModulesDir, dirs_.LastDir}, path, name)) {
        SetStatus(
            "Отчет " + Quoted(name) + " не удален: файл не удалось перенести в " + dirs_.LastDir,
            true);
        return;
    }
    RebuildRestoreMenu();
    openReportNumber_ = -1;
    ReloadList(select);
    // With nothing left selected, the form is cleared and the new-form page is opened.
    if (focused_.Report < 0) {
        ClearForm();
        Add();
    }
    SetStatus("Отчет " + Quoted(name) + " удален");
}

void ReportEditor::RebuildRestoreMenu() {
    restoreMenu_ = ListRecycledForms(dirs_.LastDir);
}

void ReportEditor::Restore(int entry) {
    if (entry < 0 || entry >= static_cast<int>(restoreMenu_.size()) || !SettleChanges())
        return;
    const std::string fileName = restoreMenu_[entry].FileName;
    const bool restored =
        RestoreReportForm({dirs_.ReportsDir, dirs_.ModulesDir, dirs_.LastDir}, fileName);
    // The menu is rebuilt whether or not the restore succeeded.
    RebuildRestoreMenu();
    if (!restored) {
        SetStatus("Отчет не восстановлен: файл не удалось перенести в " + dirs_.ReportsDir, true);
        return;
    }
    // Clearing the open number makes the reload show the restored form as read from disk.
    openReportNumber_ = -1;
    ReloadList(JoinPath(dirs_.ReportsDir, fileName));
    SetStatus("Отчет восстановлен");
}
