// The report page inside the link window's model: showing a form for a module, assigning by
// hand, by popup and automatically, saving, and the unsaved-changes rules.
#include <gtest/gtest.h>

#include "linkwindow/link_window_fixture.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "screens/link/link_window_model.h"
#include "shell/program_state.h"
#include "support/test_queue.h"

namespace {

class ReportPageTest : public LinkWindowTest {
  protected:
    // SetUp writes a module with three hourly tasks and one daily task, then activates the model.
    // The assertion makes sure node 0 is this module, since every test acts on the module shown at
    // node 0.
    void SetUp() override {
        LinkWindowTest::SetUp();
        moduleDir_ = WriteTestModule(world_.modulesDir, world_.dbDirectory, "0F01",
                                     {{1, "Q тепло", {0x0201}},
                                      {1, "T1 подача", {0x0202}},
                                      {1, "T2 обратка", {0x0203}},
                                      {2, "Q тепло", {0x0301}}});
        model_.Activate({});
        ASSERT_EQ(model_.List.Nodes[0].Data.Path, moduleDir_);
    }
    // FormIndex finds a form by its base file name, and OfferedIndex finds an offered parameter by
    // its "hex / name" text. Both return -1 when nothing matches.
    int FormIndex(const std::string& stem) const {
        for (size_t i = 0; i < model_.Forms.Nodes.size(); ++i)
            if (ExtractBaseName(model_.Forms.Nodes[i].Data.Path) == stem)
                return static_cast<int>(i);
        return -1;
    }
    int OfferedIndex(const std::string& text) const {
        const auto& offered = model_.Reports.Offered;
        for (size_t i = 0; i < offered.size(); ++i)
            if (offered[i].Text == text)
                return static_cast<int>(i);
        return -1;
    }

    std::string moduleDir_;
    LinkWindowModel model_;
};

TEST_F(ReportPageTest, AssignByHandByPopupAndAutoThenSave) {
    ReportPage& page = model_.Reports;
    // The queue has no monthly tasks, so the hourly form gets two kind nodes. The three offered
    // parameters are the three hourly tasks.
    model_.ShowReportForModule(FormIndex("00000001"), ptColumns);
    EXPECT_EQ(page.Caption, "Часовая ведомость");
    EXPECT_EQ(page.Tab, ptColumns);
    ASSERT_EQ(page.Report.Columns.size(), 2u);  // hourly and daily
    EXPECT_EQ(page.FocusRow, 0);                // the kind node passed the focus on
    EXPECT_EQ(page.Label4, "Колонка Q, Гкал");
    EXPECT_EQ(page.ArchiveKind, 0);
    EXPECT_EQ(page.Offered.size(), 3u);
    EXPECT_FALSE(page.ReportCancel);

    // By hand: a choice, committed when the focus leaves the row.
    page.ChooseOffered(OfferedIndex("0201 / Q тепло"));
    // A choice on its own only enables the column's cancel. The row takes 0x0201 when the focus
    // moves to row 1, and only then is the whole report marked changed.
    EXPECT_TRUE(page.ColumnCancel);
    page.FocusColumnNode(0, 1);
    EXPECT_EQ(page.Report.Columns[0].Rows[0].Number, 0x0201);
    EXPECT_TRUE(page.ReportCancel);
    // From the popup menu.
    page.AssignFromPopup(OfferedIndex("0202 / T1 подача"));
    EXPECT_EQ(page.Report.Columns[0].Rows[1].Text, "0202 / T1 подача");
    EXPECT_TRUE(page.DeleteEnabled);
    // "Авто" from the hourly assignments into the daily node.
    page.AutoSource = 1;
    // Of the two assigned hourly rows, only "Q тепло" has a daily task, so one row is assigned,
    // 0x0301.
    EXPECT_EQ(page.AutoAssignClick(), 1);
    EXPECT_EQ(page.Report.Columns[1].Rows[0].Number, 0x0301);

    // The module tree refuses to move; the message names the report.
    EXPECT_FALSE(model_.ReportAllowsModuleMove());
    ASSERT_FALSE(prompts_.History().empty());
    EXPECT_EQ(prompts_.History().back().text,
              "Сохраните или отмените изменения в отчете \"Часовая ведомость\"");

    // Saving writes Report with Name and both Type flags, then one section per assigned column,
    // Id_1 and Id_3, each with an archive number and MaxIndex per kind. The saved file then shows
    // as a child of the module's reports node.
    ASSERT_TRUE(model_.SaveReportClick());
    EXPECT_FALSE(model_.Reports.ReportCancel);
    EXPECT_TRUE(model_.ReportAllowsModuleMove());
    const auto bytes = ReadWholeFile(moduleDir_ + "Reports/00000001.ini");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()),
              "[Report]\nName=Часовая ведомость\nTypeH=1\nTypeD=1\n\n\n"
              "[Id_1]\nArchiveH=0201\nMaxIndexH=1536\nArchiveD=0301\nMaxIndexD=366\n\n\n"
              "[Id_3]\nArchiveH=0202\nMaxIndexH=1536\n");
    // The form is marked for the module now, and the page shows what was saved.
    EXPECT_TRUE(model_.Forms.Nodes[FormIndex("00000001")].Data.Present);
    EXPECT_EQ(model_.Reports.Report.Columns[0].Rows[1].Number, 0x0202);
    EXPECT_EQ(model_.List.Nodes[0].Children[mcReports].Children.size(), 1u);
}

TEST_F(ReportPageTest, MovingInTheFormTreeAsksToSave) {
    ReportPage& page = model_.Reports;
    const int hourly = FormIndex("00000001");
    const int daily = FormIndex("00000002");
    model_.ShowReportForModule(hourly, ptColumns);
    page.AssignFromPopup(0);
    ASSERT_TRUE(page.ReportCancel);

    // With unsaved changes, moving to another form asks first. Answering No drops the changes and
    // writes nothing.
    prompts_.PushAnswer(PromptAnswer::No);
    model_.ShowReportForModule(daily, -1);
    ASSERT_EQ(prompts_.History().size(), 1u);
    EXPECT_EQ(prompts_.History()[0].text,
              "Узел 0F01\rСохранить настройки отчетного бланка \"Часовая ведомость\" ?");
    EXPECT_EQ(page.Caption, "Суточная ведомость");
    EXPECT_FALSE(page.ReportCancel);
    EXPECT_FALSE(FileExists(moduleDir_ + "Reports/00000001.ini"));

    page.AssignFromPopup(0);
    // Answering Yes saves the daily form's pending change to 00000002.ini before the hourly form
    // is shown.
    prompts_.PushAnswer(PromptAnswer::Yes);
    model_.ShowReportForModule(hourly, -1);
    EXPECT_EQ(page.Caption, "Часовая ведомость");
    const IniFile saved(moduleDir_ + "Reports/00000002.ini");
    EXPECT_EQ(saved.ReadString("Id_1", "ArchiveH", ""), "0201");

    // The own title and texts: a choice marks the page changed, "Отменить" reads it again.
    page.ChooseOwn(tpTitle, true);
    page.EditTitle("Свой заголовок");
    EXPECT_TRUE(page.ReportCancel);
    // Cancel reads the stored report again, so the own-title choice and its text are dropped and
    // the form's title returns.
    model_.CancelReportClick();
    EXPECT_FALSE(page.Report.Own[tpTitle]);
    EXPECT_EQ(page.Report.Title, "Ведомость учета тепловой энергии за час");
    EXPECT_FALSE(page.ReportCancel);
}

TEST_F(ReportPageTest, DeleteAssignmentAsksAndDeleteReportGoesToTheRestoreMenu) {
    ReportPage& page = model_.Reports;
    model_.ShowReportForModule(FormIndex("00000001"), ptColumns);
    page.AssignFromPopup(0);
    prompts_.PushAnswer(PromptAnswer::Yes);
    // Answering Yes clears the assignment, so the hourly node has nothing defined and Delete is
    // disabled.
    EXPECT_TRUE(page.DeleteAssignment());
    EXPECT_EQ(prompts_.History().back().text,
              "Часовые архивы, колонка \"Q, Гкал\"\rУдалить назначение параметра 0201 / Q "
              "тепло?");
    EXPECT_FALSE(page.Report.Columns[0].Defined);
    EXPECT_FALSE(page.DeleteEnabled);

    // Offered index 1 is "0202 / T1 подача", so row 0 holds 0x0202 when the file is saved and
    // later restored.
    page.AssignFromPopup(1);
    ASSERT_TRUE(model_.SaveReportClick());
    ASSERT_TRUE(page.RestoreMenu.empty());
    prompts_.PushAnswer(PromptAnswer::Yes);
    // Deleting the saved file removes it, unmarks the form and adds one restore menu entry.
    // Restoring brings the file back, empties the menu and focuses the restored report under
    // module 0's reports child.
    ASSERT_TRUE(model_.DeleteReportClick());
    EXPECT_EQ(prompts_.History().back().text,
              "Модуль Узел 0F01\rУдалить все настройки отчетного бланка Часовая ведомость?");
    EXPECT_FALSE(FileExists(moduleDir_ + "Reports/00000001.ini"));
    EXPECT_FALSE(model_.Forms.Nodes[FormIndex("00000001")].Data.Present);
    ASSERT_EQ(page.RestoreMenu.size(), 1u);
    EXPECT_FALSE(page.Report.Columns[0].Rows[0].Defined);

    model_.RestoreReportClick(page.RestoreMenu[0]);
    EXPECT_TRUE(FileExists(moduleDir_ + "Reports/00000001.ini"));
    EXPECT_TRUE(page.RestoreMenu.empty());
    EXPECT_EQ(model_.Focused, (ModuleNodeRef{0, mcReports, 0}));
    EXPECT_EQ(page.Report.Columns[0].Rows[0].Number, 0x0202);
}

}  // namespace
