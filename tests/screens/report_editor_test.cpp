// The report form editor's user paths on real directories: new forms, columns, saving with
// the module report files kept in step, leaving a changed form, section check boxes.
#include "screens/editor/report_editor.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor_fixture.h"
#include "platform/ini_file.h"

namespace {

using ReportEditorTest = EditorTest;

// Types a column into the editor on the empty row and saves it.
void AddColumn(ReportEditor& e, const std::string& title, int summary,
               const std::string& decimals) {
    // Columns always ends with one empty row, so size minus one is the row where a new column is
    // typed. SaveColumn stores it, and a fresh empty row follows.
    ASSERT_TRUE(e.FocusColumnRow(static_cast<int>(e.Form().Columns.size()) - 1));
    e.EditColumnTitle(title);
    e.EditColumnSummary(summary);
    e.EditColumnDecimals(decimals);
    ASSERT_TRUE(e.SaveColumn());
}

// With no forms on disk the editor opens on the new-report page with "own report" chosen. The
// library choice is off because there is no library, and Save is off.
TEST_F(ReportEditorTest, EmptyReportsDirectoryOpensOnTheNewReportPage) {
    ReportEditor e(Dirs());
    e.Activate();
    EXPECT_TRUE(e.NewPageMode());
    EXPECT_EQ(e.Page(), pgNew);
    EXPECT_TRUE(e.OwnReportChosen());
    EXPECT_FALSE(e.StandardChoiceEnabled());  // no library
    EXPECT_TRUE(e.CreateEnabled());
    EXPECT_EQ(e.Buttons().Save, false);
}

// The highest existing file is 00000004, so the new form is saved as 00000005. It has no number
// (-1) until it is saved, and the name field is asked for focus first.
TEST_F(ReportEditorTest, NewFormWithTwoColumnsIsSavedUnderTheNextNumber) {
    WriteForm("00000004.ini", "Old", {{"A", 1}});
    ReportEditor e(Dirs());
    e.Activate();
    ASSERT_EQ(e.OpenReportNumber(), 4);
    e.Add();
    e.Create();  // a form of one's own
    EXPECT_FALSE(e.NewPageMode());
    EXPECT_EQ(e.OpenReportNumber(), -1);
    EXPECT_EQ(e.TakeFocusRequest(), efName);
    e.SetName("Часовой");
    e.SetTitle("Отчет по теплу");
    // A footer line that is empty is still written, as key 1 with an empty value.
    e.SetFooter({"Оператор", ""});
    AddColumn(e, "Расход", skSum, "3");
    AddColumn(e, "Температура", skAverage, "1");
    // The two columns got IDs 1 and 2 in the order they were added, so the next ID is 3.
    EXPECT_EQ(e.NextColumnId(), 3);
    ASSERT_TRUE(e.SaveReport());

    const IniFile ini(reportsDir_ + "/00000005.ini");
    EXPECT_EQ(ini.ReadString("Report", "Name", ""), "Часовой");
    // DateFormat is written with its default value even though the date choice was never touched.
    EXPECT_EQ(ini.ReadString("Report", "DateFormat", ""), "DD.MM.YY hh:nn");
    EXPECT_EQ(ini.ReadInteger("Report", "Columns", 0), 2);
    EXPECT_EQ(ini.ReadSectionValues("Footer"),
              (std::vector<std::pair<std::string, std::string>>{{"0", "Оператор"}, {"1", ""}}));
    EXPECT_EQ(ini.ReadString("Column0", "Title", ""), "Расход");
    EXPECT_EQ(ini.ReadInteger("Column0", "ID", 0), 1);
    EXPECT_EQ(ini.ReadString("Column0", "Summary", ""), "csSum");
    // Decimals 3 become the format "%1.3f"; 1 becomes "%1.1f".
    EXPECT_EQ(ini.ReadString("Column0", "Format", ""), "%1.3f");
    EXPECT_EQ(ini.ReadString("Column1", "Summary", ""), "csAverage");
    EXPECT_EQ(ini.ReadInteger("Column1", "ID", 0), 2);
    EXPECT_EQ(ini.ReadString("Column1", "Format", ""), "%1.1f");

    EXPECT_EQ(e.Status(), "Отчет \"Часовой\" сохранен на диске");
    EXPECT_EQ(e.OpenReportNumber(), 5);
    // The new form is the second node in the list. Its columns box is checked because the form now
    // has columns.
    EXPECT_EQ(e.Focused(), (ListNode{1, -1}));
    EXPECT_FALSE(e.Changed());
    EXPECT_TRUE(e.List().Nodes[1].Children[rpColumns].Checked);
}

TEST_F(ReportEditorTest, ColumnEditorRefusesMissingDataAndHoldsTheReportBack) {
    WriteForm("00000001.ini", "Form", {{"A", 1}});
    ReportEditor e(Dirs());
    e.Activate();
    // Row 1 is the empty row after the single column "A".
    ASSERT_TRUE(e.FocusColumnRow(1));
    e.EditColumnTitle("New");
    e.EditColumnDecimals("");
    // Leaving an edited row saves it. With empty decimals the save fails, the focus move is
    // refused, and the editor stays on the columns page with focus sent to the decimals field.
    EXPECT_FALSE(e.FocusColumnRow(0));  // leaving the edited row saves it, which fails
    EXPECT_EQ(e.ColumnEditor().Message, "Не указано количество знаков после запятой");
    EXPECT_EQ(e.TakeFocusRequest(), efColumnDecimals);
    EXPECT_EQ(e.Page(), pgColumns);
    // Both title and decimals are now empty. The title message comes first, so the title is
    // checked before the decimals.
    e.EditColumnTitle("");
    EXPECT_FALSE(e.SaveColumn());
    EXPECT_EQ(e.ColumnEditor().Message, "Не указано название колонки");
    EXPECT_EQ(e.TakeFocusRequest(), efColumnTitle);

    // SaveReport asks whether to save the pending column. The answer is Yes, but the column is
    // still incomplete, so the report is not written and the file keeps its single column.
    prompts_.PushAnswer(PromptAnswer::Yes);  // save the column: it still fails
    EXPECT_FALSE(e.SaveReport());
    EXPECT_EQ(e.Status(), "Отчет не сохранен, необходимо ввести все данные в таблице");
    EXPECT_TRUE(e.StatusIsFailure());
    EXPECT_EQ(IniFile(reportsDir_ + "/00000001.ini").ReadInteger("Report", "Columns", 0), 1);

    // Only digits and backspace are accepted as decimals keys; letters, minus and the point are
    // refused.
    const std::pair<char, bool> keys[] = {{'0', true},  {'9', true},  {'\b', true},
                                          {'a', false}, {'-', false}, {'.', false}};
    for (const auto& [key, taken] : keys)
        EXPECT_EQ(ReportEditor::AcceptsDecimalsKey(key), taken) << key;
}

// Deleting the middle column "B" (shown as column 2, counted from one) moves "C" to position 1 and
// keeps the focus on row 1. On save, the Column sections are packed to Column0 and Column1,
// keeping IDs 1 and 3. Section Id_2, B's ID, is erased from both modules' reports, including
// kModuleB, which never had column 1.
TEST_F(ReportEditorTest, DeletingTheMiddleColumnRenumbersAndErasesItsModuleSections) {
    WriteForm("00000001.ini", "Form", {{"A", 1}, {"B", 2}, {"C", 3}});
    WriteModuleReport(kModuleA, "00000001.ini", "Form", {1, 2, 3});
    WriteModuleReport(kModuleB, "00000001.ini", "Form", {2, 3});
    ReportEditor e(Dirs());
    e.Activate();
    ASSERT_TRUE(e.FocusColumnRow(1));
    prompts_.PushAnswer(PromptAnswer::Yes);
    e.DeleteColumn();
    ASSERT_EQ(prompts_.History().back().text, "Удалить колонку 2 \"B\" ?");
    EXPECT_TRUE(e.Changed());  // deleting a column is a change like its neighbours
    EXPECT_EQ(e.Form().Columns[1].Title, "C");
    EXPECT_EQ(e.Form().Columns[1].Position, 1);
    EXPECT_EQ(e.FocusedColumnRow(), 1);
    ASSERT_TRUE(e.SaveReport());

    const IniFile form(reportsDir_ + "/00000001.ini");
    EXPECT_EQ(form.ReadInteger("Report", "Columns", 0), 2);
    EXPECT_EQ(form.ReadInteger("Column0", "ID", 0), 1);
    EXPECT_EQ(form.ReadInteger("Column1", "ID", 0), 3);
    EXPECT_FALSE(form.SectionExists("Column2"));
    for (const char* module : {kModuleA, kModuleB}) {
        const IniFile m(modulesDir_ + "/" + module + "/Reports/00000001.ini");
        EXPECT_FALSE(m.SectionExists("Id_2")) << module;
        EXPECT_TRUE(m.SectionExists("Id_3")) << module;
    }
}

TEST_F(ReportEditorTest, DraggingAColumnRenumbersAllPositions) {
    WriteForm("00000001.ini", "Form", {{"A", 1}, {"B", 2}, {"C", 3}});
    ReportEditor e(Dirs());
    e.Activate();
    // A column cannot be dropped on itself or on the empty row at index 3, and the empty row
    // cannot be dragged.
    EXPECT_FALSE(e.CanDropColumn(0, 0));
    EXPECT_FALSE(e.CanDropColumn(0, 3));  // the empty row
    EXPECT_FALSE(e.CanDragColumn(3));
    // After the two moves the order is C, B, A. Positions are renumbered 0 to 2, and the empty row
    // follows with no title and position 3.
    e.MoveColumn(2, 0, false);
    e.MoveColumn(2, 0, true);
    std::vector<std::string> order;
    for (const S_vst2& row : e.Form().Columns)
        order.push_back(row.Title + std::to_string(row.Position));
    EXPECT_EQ(order, (std::vector<std::string>{"C0", "B1", "A2", "3"}));
    EXPECT_TRUE(e.Changed());
}

// Saving a new name rewrites Name in kModuleA's report, which still carried "Old", and leaves its
// other sections such as Id_1 as they were. kModuleB's report already says "New" and is not
// touched at all, byte for byte.
TEST_F(ReportEditorTest, NewNameIsWrittenIntoTheModuleReportFilesThatCarryAnother) {
    WriteForm("00000001.ini", "Old", {{"A", 1}});
    WriteModuleReport(kModuleA, "00000001.ini", "Old", {1});
    const std::string same = WriteModuleReport(kModuleB, "00000001.ini", "New", {1});
    const std::string sameBefore = Text(same);
    ReportEditor e(Dirs());
    e.Activate();
    e.SetName("New");
    ASSERT_TRUE(e.SaveReport());
    EXPECT_EQ(IniFile(modulesDir_ + "/" + kModuleA + "/Reports/00000001.ini")
                  .ReadString("Report", "Name", ""),
              "New");
    EXPECT_EQ(IniFile(modulesDir_ + "/" + kModuleA + "/Reports/00000001.ini")
                  .ReadString("Id_1", "ArchiveH", ""),
              "0101");
    EXPECT_EQ(Text(same), sameBefore);
}

TEST_F(ReportEditorTest, EveryEditMarksTheReportAsChanged) {
    WriteForm("00000001.ini", "Form", {{"A", 1}});
    const std::vector<std::pair<const char*, std::function<void(ReportEditor&)>>> edits = {
        {"name", [](ReportEditor& e) { e.SetName("x"); }},
        {"summary row", [](ReportEditor& e) { e.SetSummary("Всего"); }},
        {"date choice",
         [](ReportEditor& e) {
             e.SetDateChoice({true, dtStartHour, true});
         }},
        {"hourly caption", [](ReportEditor& e) { e.SetDateTitle(0, "Час"); }},
        {"daily caption", [](ReportEditor& e) { e.SetDateTitle(1, "День"); }},
        {"monthly caption", [](ReportEditor& e) { e.SetDateTitle(2, "Месяц"); }},
        {"title", [](ReportEditor& e) { e.SetTitle("T"); }},
        {"header", [](ReportEditor& e) { e.SetHeader({"H"}); }},
        {"footer", [](ReportEditor& e) { e.SetFooter({"F"}); }},
        {"column save on leaving the row",
         [](ReportEditor& e) {
             // Typing in a column cell alone is not enough; moving to another row saves the
             // column, and that is what marks the report as changed.
             e.FocusColumnRow(0);
             e.EditColumnTitle("A2");
             e.FocusColumnRow(1);
         }},
    };
    for (const auto& [what, edit] : edits) {
        ReportEditor e(Dirs());
        e.Activate();
        ASSERT_FALSE(e.Changed()) << what;
        edit(e);
        EXPECT_TRUE(e.Changed()) << what;
        // Any change turns on Cancel and Save and turns off Add.
        EXPECT_TRUE(e.Buttons().Cancel && e.Buttons().Save && !e.Buttons().Add) << what;
    }
}

TEST_F(ReportEditorTest, LeavingAChangedReportAsksOnce) {
    WriteForm("00000001.ini", "First", {{"A", 1}});
    WriteForm("00000002.ini", "Second", {{"B", 1}});
    struct Case {
        PromptAnswer answer;
        bool moved;
        const char* storedName;
        const char* shownName;
    };
    // Yes saves and moves, so the file holds "Edited" and "Second" is shown. No moves nowhere and
    // drops the edit, so "First" is both stored and shown. Cancel moves nowhere and keeps the
    // unsaved "Edited" on screen.
    const Case cases[] = {
        {PromptAnswer::Yes, true, "Edited", "Second"},
        {PromptAnswer::No, false, "First", "First"},
        {PromptAnswer::Cancel, false, "First", "Edited"},
    };
    for (const Case& c : cases) {
        WriteForm("00000001.ini", "First", {{"A", 1}});
        prompts_.ClearHistory();
        ReportEditor e(Dirs());
        e.Activate();
        e.SetName("Edited");
        // A new mouse press allows the question to be asked once for that press.
        e.NewMousePress();
        prompts_.PushAnswer(c.answer);
        EXPECT_EQ(e.RequestFocus({1, rpColumns}), c.moved);
        if (c.answer == PromptAnswer::Cancel)
            EXPECT_FALSE(e.RequestFocus({1, rpColumns}));  // no second question in one press
        ASSERT_EQ(prompts_.History().size(), 1u);
        EXPECT_EQ(prompts_.History()[0].text, "Сохранить измененные данные отчета ?");
        EXPECT_EQ(prompts_.History()[0].buttons, PromptButtons::YesNoCancel);
        EXPECT_EQ(IniFile(reportsDir_ + "/00000001.ini").ReadString("Report", "Name", ""),
                  c.storedName);
        EXPECT_EQ(e.Form().Name, c.shownName);
        if (c.moved) {
            EXPECT_EQ(e.Focused(), (ListNode{1, rpColumns}));
            EXPECT_EQ(e.Page(), pgColumns);
        }
    }
}

// Unchecking the columns box asks first. No leaves the box checked but still switches to the
// columns page. Yes clears the columns down to the empty row and marks the report as changed.
TEST_F(ReportEditorTest, UncheckingASectionAsksAndClearsItsData) {
    WriteForm("00000001.ini", "First", {{"A", 1}, {"B", 2}});
    WriteForm("00000002.ini", "Second", {{"C", 1}});
    ReportEditor e(Dirs());
    e.Activate();
    prompts_.PushAnswer(PromptAnswer::No);
    EXPECT_FALSE(e.SetSectionChecked({0, rpColumns}, false));
    EXPECT_TRUE(e.List().Nodes[0].Children[rpColumns].Checked);
    EXPECT_EQ(prompts_.History().back().text, "Колонки  - удалить данные ?");
    EXPECT_EQ(e.Page(), pgColumns);

    prompts_.PushAnswer(PromptAnswer::Yes);
    EXPECT_TRUE(e.SetSectionChecked({0, rpColumns}, false));
    EXPECT_FALSE(e.List().Nodes[0].Children[rpColumns].Checked);
    EXPECT_EQ(e.Form().Columns.size(), 1u);
    EXPECT_TRUE(e.Changed());

    // Another form's boxes wait until the changes are saved.
    EXPECT_FALSE(e.SetSectionChecked({1, rpTitle}, true));
    EXPECT_EQ(prompts_.History().back().text, "Сначала сохраните изменения в открытом отчете");
    // Checking a box of the open form is allowed and sends focus to the matching field.
    EXPECT_TRUE(e.SetSectionChecked({0, rpTitle}, true));
    EXPECT_EQ(e.TakeFocusRequest(), efTitle);
}

// Cancelling reads the form back from disk, so the month caption returns to its stored or default
// "Дата". Changed is cleared, and both Add and Save are on.
TEST_F(ReportEditorTest, CancellingChangesReadsTheFormAgain) {
    WriteForm("00000001.ini", "First", {{"A", 1}});
    ReportEditor e(Dirs());
    e.Activate();
    e.SetName("Edited");
    e.SetDateTitle(2, "Месяц");
    e.CancelChanges();
    EXPECT_EQ(e.Form().Name, "First");
    EXPECT_EQ(e.Form().DateTitleM, "Дата");
    EXPECT_FALSE(e.Changed());
    EXPECT_TRUE(e.Buttons().Add && e.Buttons().Save);
}

}  // namespace
