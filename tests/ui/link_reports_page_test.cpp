// The link window's page "Отчеты" on the demo world with a module of named tasks and scripted
// prompts: columns assigned by hand and by "Авто", the report saved and its file checked, and
// leaving with unsaved changes refused in the module tree and asked in the form tree.
#include <gtest/gtest.h>

#include "app/ui/program_windows.h"
#include "demo/demo_world.h"
#include "model/configdb/config_db.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "screens/ui/link_window.h"
#include "shell/program_state.h"
#include "support/test_queue.h"
#include "ui/ui_fixture.h"

namespace {

class LinkReportsPageTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseDemoWorld(world_);
        // Sorted before the demo's modules, so the window shows it first.
        moduleDir_ = WriteTestModule(world_.modulesDir, world_.dbDirectory, "0F01",
                                     {{1, "Q тепло", {0x0201}},
                                      {1, "T1 подача", {0x0202}},
                                      {2, "Q тепло", {0x0301}},
                                      {2, "T1 подача", {0x0302}}});
        w_ = AppWindows().AnastOtch;
    }
    void Choose(const std::string& text) {
        const int index = w_->ComboBox3->findText(QString::fromStdString(text));
        ASSERT_GE(index, 0) << text;
        w_->ComboBox3->setCurrentIndex(index);
        emit w_->ComboBox3->activated(index);
    }
    QTreeWidgetItem* Row(int kind, int row) const {
        return w_->vst4->topLevelItem(kind)->child(row);
    }
    std::string Assignment(int kind, int row) const {
        return Row(kind, row)->text(1).toStdString();
    }

    DemoWorld world_;
    std::string moduleDir_;
    TAnastOtch* w_ = nullptr;
};

TEST_F(LinkReportsPageTest, AssignByHandAndAutoSaveAndLeaveWithUnsavedChanges) {
    const std::string hourlyFile = moduleDir_ + "Reports/00000001.ini";
    const std::string dailyFile = moduleDir_ + "Reports/00000002.ini";
    WhenShown(w_, [&] {
        ASSERT_TRUE(w_->PC1->isTabEnabled(1));
        w_->PC1->setCurrentIndex(1);
        ASSERT_EQ(w_->Vst3->topLevelItemCount(), 2);
        // The columns section of the hourly form opens the columns page.
        w_->Vst3->setCurrentItem(w_->Vst3->topLevelItem(0)->child(2));
        EXPECT_EQ(w_->GroupBox3->title().toStdString(), "Часовая ведомость");
        EXPECT_EQ(w_->pc2->currentIndex(), 2);
        ASSERT_EQ(w_->vst4->topLevelItemCount(), 2);  // hourly and daily tasks only
        EXPECT_EQ(w_->vst4->topLevelItem(1)->text(0).toStdString(), "Суточные архивы");
        EXPECT_EQ(w_->vst4->currentItem(), Row(0, 0));
        EXPECT_EQ(w_->Label4->text().toStdString(), "Колонка Q, Гкал");
        EXPECT_EQ(w_->ComboBox2->currentText().toStdString(), "Часовой");
        EXPECT_EQ(w_->ComboBox3->count(), 2);
        EXPECT_FALSE(w_->ReportCancel->isEnabled());

        // By hand: a choice committed by leaving the row, another by "Сохранить".
        Choose("0201 / Q тепло");
        EXPECT_TRUE(w_->ColumnCancel->isEnabled());
        w_->vst4->setCurrentItem(Row(0, 1));
        EXPECT_EQ(Assignment(0, 0), "0201 / Q тепло");
        EXPECT_TRUE(w_->ReportCancel->isEnabled());
        Choose("0202 / T1 подача");
        w_->ColumnSave->click();
        EXPECT_EQ(Assignment(0, 1), "0202 / T1 подача");
        EXPECT_TRUE(w_->ColumnDelete->isEnabled());
        // "Авто" from the hourly assignments: the daily column of the same task name.
        w_->ComboBox9->setCurrentIndex(1);
        w_->AutoButton->click();
        EXPECT_EQ(Assignment(1, 0), "0301 / Q тепло");
        EXPECT_EQ(Assignment(1, 1), "0302 / T1 подача");
        EXPECT_EQ(w_->vst4->topLevelItem(1)->checkState(0), Qt::Checked);

        // The module tree refuses to move while the report has unsaved changes.
        const size_t asked = prompts_.History().size();
        w_->Vst1->setCurrentItem(w_->Vst1->topLevelItem(1));
        ASSERT_EQ(prompts_.History().size(), asked + 1);
        EXPECT_EQ(prompts_.History().back().text,
                  "Сохраните или отмените изменения в отчете \"Часовая ведомость\"");
        EXPECT_EQ(w_->Vst1->currentItem(), w_->Vst1->topLevelItem(0));

        w_->ReportSave->click();
        EXPECT_EQ(w_->PC1->currentIndex(), 1);  // the page stays on show
        EXPECT_FALSE(w_->ReportCancel->isEnabled());
        EXPECT_EQ(w_->Vst3->topLevelItem(0)->checkState(0), Qt::Checked);
        EXPECT_TRUE(w_->ReportDelete->isEnabled());

        // The daily form: one column by hand, then the form tree asks before leaving it.
        w_->Vst3->setCurrentItem(w_->Vst3->topLevelItem(1));
        EXPECT_EQ(w_->GroupBox3->title().toStdString(), "Суточная ведомость");
        w_->pc2->setCurrentIndex(2);
        w_->vst4->setCurrentItem(Row(0, 2));
        Choose("0202 / T1 подача");
        w_->ColumnSave->click();
        prompts_.PushAnswer(PromptAnswer::Yes);
        w_->Vst3->setCurrentItem(w_->Vst3->topLevelItem(0));
        EXPECT_EQ(prompts_.History().back().text,
                  "Узел 0F01\rСохранить настройки отчетного бланка \"Суточная ведомость\" ?");
        EXPECT_EQ(w_->GroupBox3->title().toStdString(), "Часовая ведомость");
        EXPECT_EQ(w_->PC1->currentIndex(), 1);
        // Closing with unsaved changes asks too; No keeps the file as it was.
        w_->RadioGroup2.Items[1]->click();
        prompts_.PushAnswer(PromptAnswer::No);
        w_->close();
    });
    w_->exec();
    EXPECT_EQ(prompts_.History().back().text,
              "Узел 0F01\rСохранить настройки отчетного бланка \"Часовая ведомость\" ?");

    const auto bytes = ReadWholeFile(hourlyFile);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()),
              "[Report]\nName=Часовая ведомость\nTypeH=1\nTypeD=1\n\n\n"
              "[Id_1]\nArchiveH=0201\nMaxIndexH=1536\nArchiveD=0301\nMaxIndexD=366\n\n\n"
              "[Id_3]\nArchiveH=0202\nMaxIndexH=1536\nArchiveD=0302\nMaxIndexD=366\n");
    const IniFile daily(dailyFile);
    EXPECT_EQ(daily.ReadString("Report", "TypeH", ""), "1");
    EXPECT_EQ(daily.ReadString("Report", "TypeD", ""), "0");
    EXPECT_EQ(daily.ReadString("Id_3", "ArchiveH", ""), "0202");
}

}  // namespace
