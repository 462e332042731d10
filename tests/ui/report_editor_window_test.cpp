// The report form editor window on the offscreen platform: a new form made through the
// controls and saved, leaving a changed form with each answer, and forms from the library.
#include "screens/ui/report_editor_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QMouseEvent>
#include <filesystem>

#include "app/ui/program_windows.h"
#include "model/queue/tsk_file.h"
#include "platform/ini_file.h"
#include "screens/ui/column_list_widget.h"
#include "shell/program_state.h"
#include "ui/ui_fixture.h"

namespace {

// setText alone does not emit textEdited in Qt, so the signal is emitted by hand to reach the
// window's handlers the way typing would.
void Type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    emit edit->textEdited(text);
}

// Each test starts with empty Reports, Modules and Last folders in the work directory, so the
// window opens with no forms unless the test writes some.
class EditorWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Shell().ReportsDir = work_.MakeDir("Reports");
        Shell().ModulesDir = work_.MakeDir("Modules");
        Shell().LastDir = work_.MakeDir("Last");
        w_ = AppWindows().AredaktorOt;
    }
    void TearDown() override {
        // Hidden at the end so the next test's Open starts from a hidden window.
        w_->hide();
        WindowTest::TearDown();
    }
    void Open() {
        // Hiding first makes show run the window's show handling again even when it is already
        // visible. Pending events are then handled, so whatever the window queued on showing has
        // run before the checks.
        w_->hide();
        w_->show();
        HandlePendingEvents();
    }
    void WriteForm(const std::string& file, const std::string& name) {
        // The smallest form the tests use: one column titled A with ID 1.
        work_.WriteFile("Reports/" + file,
                        "[Report]\nName=" + name + "\nColumns=1\n[Column0]\nTitle=A\nID=1\n");
    }
    // Focuses a node of the report list as a click would.
    void ClickReport(int report, int section = -1) {
        QTreeWidgetItem* top = w_->Vst1->topLevelItem(report);
        ASSERT_TRUE(top);
        // The press goes to the viewport before the current item changes, so handlers bound to a
        // mouse press on the list run first, as they would on a real click. A `section` of -1
        // focuses the form node itself; otherwise that child of it is focused.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w_->Vst1->viewport(), &press);
        w_->Vst1->setCurrentItem(section < 0 ? top : top->child(section));
        HandlePendingEvents();
    }
    // Presses the mouse on a node of the library tree.
    void ClickLibrary(QTreeWidgetItem* item) {
        // The centre of the item's rectangle, in viewport coordinates, with the global point
        // mapped from it, so the press lands on that item.
        const QPoint at = w_->VSTRepLib->visualItemRect(item).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, w_->VSTRepLib->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w_->VSTRepLib->viewport(), &press);
        HandlePendingEvents();
    }
    void AddColumn(const QString& title, int summary, const QString& decimals) {
        // The last row of the column list is the one that takes a new column: with two columns
        // saved, the list has three rows.
        w_->Vst2->setCurrentItem(w_->Vst2->topLevelItem(w_->Vst2->topLevelItemCount() - 1));
        HandlePendingEvents();
        Type(w_->EditColumnTitle, title);
        w_->ComboSummary->setCurrentIndex(summary);
        // Neither setCurrentIndex nor setEditText emits activated, so activated is emitted to run
        // the window's handler. Summary index 2 is stored as csSum and 1 as csAverage, and
        // decimals 3 become %1.3f.
        emit w_->ComboSummary->activated(summary);
        w_->ComboDecimals->setEditText(decimals);
        // Asserted first, because click does nothing on a disabled button and the missing column
        // would only show up later.
        ASSERT_TRUE(w_->ButtonColumnSave->isEnabled());
        w_->ButtonColumnSave->click();
    }

    TAredaktorOt* w_ = nullptr;
};

TEST_F(EditorWindowTest, NewFormWithTwoColumnsIsMadeAndSaved) {
    Open();
    EXPECT_EQ(w_->windowTitle(), "Velorm - Редактор отчетных бланков");
    // With no forms, the window opens on the new-form page with tab 0 hidden. Making a form from
    // the library is off because there is no library here.
    ASSERT_EQ(w_->PageControl1->currentWidget(), w_->TabNew);  // no forms yet
    EXPECT_FALSE(w_->PageControl1->isTabVisible(0));
    EXPECT_TRUE(w_->RadioOwn->isChecked());
    EXPECT_FALSE(w_->RadioStandard->isEnabled());
    w_->ButtonCreate->click();
    EXPECT_EQ(w_->PageControl1->currentWidget(), w_->TabGeneral);
    // After Create, the general page shows and tab 4 stays hidden for the new form.
    EXPECT_FALSE(w_->PageControl1->isTabVisible(4));

    Type(w_->EditName, "Суточный отчет");
    EXPECT_TRUE(w_->ButtonSaveReport->isEnabled());
    EXPECT_FALSE(w_->ButtonAdd->isEnabled());
    w_->RadioYear4->click();
    // The four-digit year option shows in the preview as the current year, whatever day the test
    // runs.
    EXPECT_TRUE(w_->EditPreview[1]->text().contains(QString::number(QDate::currentDate().year())));
    w_->PageControl1->setCurrentWidget(w_->TabColumns);
    AddColumn("Расход", 2, "3");
    AddColumn("Температура", 1, "1");
    ASSERT_EQ(w_->Vst2->topLevelItemCount(), 3);
    EXPECT_EQ(w_->Vst2->topLevelItem(1)->text(0), "2");
    EXPECT_EQ(w_->Vst2->topLevelItem(1)->text(2), "Среднее");
    w_->ButtonSaveReport->click();

    // The first form saved takes the file name 00000001.ini. The column list's empty last row is
    // not saved, so Columns is 2, not 3.
    const IniFile ini(Shell().ReportsDir + "/00000001.ini");
    EXPECT_EQ(ini.ReadString("Report", "Name", ""), "Суточный отчет");
    EXPECT_EQ(ini.ReadString("Report", "DateFormat", ""), "DD.MM.YYYY hh:nn");
    EXPECT_EQ(ini.ReadInteger("Report", "Columns", 0), 2);
    EXPECT_EQ(ini.ReadString("Column0", "Title", ""), "Расход");
    EXPECT_EQ(ini.ReadString("Column0", "Summary", ""), "csSum");
    EXPECT_EQ(ini.ReadString("Column0", "Format", ""), "%1.3f");
    EXPECT_EQ(ini.ReadString("Column1", "Title", ""), "Температура");
    EXPECT_EQ(ini.ReadString("Column1", "Summary", ""), "csAverage");
    // IDs follow the order of adding, so the second column gets 2.
    EXPECT_EQ(ini.ReadInteger("Column1", "ID", 0), 2);
    EXPECT_EQ(w_->LabelStatus->text(), "Отчет \"Суточный отчет\" сохранен на диске");
    ASSERT_EQ(w_->Vst1->topLevelItemCount(), 1);
    EXPECT_EQ(w_->Vst1->topLevelItem(0)->text(0), "Суточный отчет");
    EXPECT_EQ(w_->Vst1->topLevelItem(0)->child(2)->checkState(0), Qt::Checked);
    // Saving keeps the page that was shown, and leaves nothing to cancel.
    EXPECT_EQ(w_->PageControl1->currentWidget(), w_->TabColumns);  // the page shown before
    EXPECT_FALSE(w_->ButtonCancelChanges->isEnabled());
}

TEST_F(EditorWindowTest, OpensOnTheColumnsPageOfTheFirstFormWhenAsked) {
    WriteForm("00000001.ini", "Первый");
    // The page request holds for the next show only; the second Open below comes back on the
    // general page.
    w_->OpenOnPage(pgColumns);
    Open();
    EXPECT_EQ(w_->PageControl1->currentWidget(), w_->TabColumns);
    EXPECT_EQ(w_->Vst1->currentItem(), w_->Vst1->topLevelItem(0)->child(rpColumns));
    EXPECT_EQ(w_->Vst2->currentItem(), w_->Vst2->topLevelItem(0));
    EXPECT_EQ(w_->EditColumnTitle->text(), "A");
    Open();  // only once
    EXPECT_EQ(w_->PageControl1->currentWidget(), w_->TabGeneral);
}

TEST_F(EditorWindowTest, LeavingAChangedFormAsksWhetherToSave) {
    struct Case {
        PromptAnswer answer;
        const char* stored;
        int focusedReport;
        const char* nameShown;
    };
    // Yes saves the edit and moves to the second form. No drops the edit and moves. Cancel keeps
    // the first form focused with the edit still in the field.
    const Case cases[] = {
        {PromptAnswer::Yes, "Изменен", 1, "Второй"},
        {PromptAnswer::No, "Первый", 0, "Первый"},
        {PromptAnswer::Cancel, "Первый", 0, "Изменен"},
    };
    for (const Case& c : cases) {
        // The files are rewritten on every pass, so a Yes from the pass before does not change the
        // starting name.
        WriteForm("00000001.ini", "Первый");
        WriteForm("00000002.ini", "Второй");
        Open();
        // Cleared after Open, so the one prompt counted is the one the click raises.
        prompts_.ClearHistory();
        ASSERT_EQ(w_->EditName->text(), "Первый");
        Type(w_->EditName, "Изменен");
        prompts_.PushAnswer(c.answer);
        ClickReport(1);
        ASSERT_EQ(prompts_.History().size(), 1u);
        EXPECT_EQ(prompts_.History()[0].text, "Сохранить измененные данные отчета ?");
        EXPECT_EQ(IniFile(Shell().ReportsDir + "/00000001.ini").ReadString("Report", "Name", ""),
                  c.stored);
        EXPECT_EQ(w_->Vst1->indexOfTopLevelItem(w_->Vst1->currentItem()), c.focusedReport);
        EXPECT_EQ(w_->EditName->text(), c.nameShown);
    }
}

TEST_F(EditorWindowTest, DeletedFormComesBackFromTheRestoreMenu) {
    WriteForm("00000001.ini", "Первый");
    WriteForm("00000002.ini", "Второй");
    Open();
    // Nothing has been deleted yet, so there is nothing to restore.
    EXPECT_FALSE(w_->ButtonRestore->isEnabled());
    ClickReport(1);
    prompts_.PushAnswer(PromptAnswer::Yes);
    w_->ButtonDelete->click();
    // The answer pushed above is taken by this prompt, so the form is deleted.
    EXPECT_EQ(prompts_.History().back().text, "Удалить отчет \"Второй \"?");
    EXPECT_EQ(w_->LabelStatus->text(), "Отчет \"Второй\" удален");
    ASSERT_EQ(w_->Vst1->topLevelItemCount(), 1);
    ASSERT_TRUE(w_->ButtonRestore->isEnabled());
    // The restore menu holds one entry per deleted form, titled with the form's name.
    ASSERT_EQ(w_->RestoreMenu->actions().size(), 1);
    EXPECT_EQ(w_->RestoreMenu->actions()[0]->text(), "Второй");
    w_->RestoreMenu->actions()[0]->trigger();
    HandlePendingEvents();
    EXPECT_EQ(w_->LabelStatus->text(), "Отчет восстановлен");
    ASSERT_EQ(w_->Vst1->topLevelItemCount(), 2);
    // The restored form comes back at its old place in the list and becomes current; with the menu
    // empty, the button goes off again.
    EXPECT_EQ(w_->Vst1->currentItem(), w_->Vst1->topLevelItem(1));
    EXPECT_EQ(w_->EditName->text(), "Второй");
    EXPECT_FALSE(w_->ButtonRestore->isEnabled());
}

TEST_F(EditorWindowTest, FormsAreCreatedFromTheLibrary) {
    // A library entry: a group folder, a subfolder and a module folder holding a queue file, a
    // module ini and the module's form. The form itself also sits in replib/Reports.
    const std::string entry = "replib/Moduls/Тепло/Котельные/07A1_0001/";
    TskFile queue;
    queue.Header.QueueName = "Boiler";
    // The queue is written through EncodeTskFile; its queue name is what the library tree shows
    // for the entry.
    queue.Header.IdFlags = 15;
    const auto bytes = EncodeTskFile(queue);
    work_.WriteFile(entry + "07A1_0001.tsk", std::string(bytes.begin(), bytes.end()));
    work_.WriteFile(entry + "07A1_0001.ini", "[Common]\nVS=1\nZn=0001\n");
    work_.WriteFile(entry + "Reports/00000001.ini", "[Report]\nName=Котельная\nTypeH=1\n");
    work_.WriteFile("replib/Reports/00000001.ini",
                    "[Report]\nName=Котельная\nColumns=1\n[Column0]\nTitle=Q\nID=1\n");
    const std::filesystem::path previous = std::filesystem::current_path();
    // The window finds replib under the working directory when it opens. The previous directory is
    // put back at once so later tests are not affected.
    std::filesystem::current_path(work_.Path());
    Open();
    std::filesystem::current_path(previous);

    ASSERT_TRUE(w_->RadioStandard->isEnabled());
    w_->RadioStandard->click();
    // Create stays off until a library entry is ticked.
    EXPECT_FALSE(w_->ButtonCreate->isEnabled());
    ASSERT_EQ(w_->VSTRepLib->topLevelItemCount(), 1);
    QTreeWidgetItem* group = w_->VSTRepLib->topLevelItem(0);
    EXPECT_EQ(group->text(0), "Тепло");
    ASSERT_EQ(group->childCount(), 1);
    EXPECT_EQ(group->child(0)->text(0), "Boiler");
    // A click on a group expands it instead of ticking it.
    ClickLibrary(group);  // a group opens
    ASSERT_TRUE(w_->VSTRepLib->topLevelItem(0)->isExpanded());
    ClickLibrary(w_->VSTRepLib->topLevelItem(0)->child(0));
    ASSERT_EQ(w_->VSTRepLib->topLevelItem(0)->child(0)->checkState(0), Qt::Checked);
    ASSERT_TRUE(w_->ButtonCreate->isEnabled());
    w_->ButtonCreate->click();

    // The form from the library is stored as 99999999.ini, both in ReportsDir and in a new module
    // folder under ModulesDir, and the window opens it on the general page.
    EXPECT_TRUE(std::filesystem::exists(Shell().ReportsDir + "/99999999.ini"));
    EXPECT_TRUE(std::filesystem::exists(Shell().ModulesDir + "/07A1_0001_0/Reports/99999999.ini"));
    ASSERT_EQ(w_->Vst1->topLevelItemCount(), 1);
    EXPECT_EQ(w_->Vst1->topLevelItem(0)->text(0), "Котельная");
    EXPECT_EQ(w_->EditName->text(), "Котельная");
    EXPECT_EQ(w_->PageControl1->currentWidget(), w_->TabGeneral);
    EXPECT_EQ(w_->LabelStatus->text(), "Отчет \"Котельная\" сохранен на диске");
}

}  // namespace
