// The link window on the demo world with scripted prompts: a module from a task-queue file, its
// link changed to TCP and saved, copied, deleted and restored; the reopen request.
#include <gtest/gtest.h>

#include "app/ui/program_windows.h"
#include "comm/link/configuration.h"
#include "demo/demo_world.h"
#include "model/configdb/config_db.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "screens/ui/link_window.h"
#include "shell/program_state.h"
#include "ui/ui_fixture.h"

namespace {

// Each test uses the demo world with scripted prompts and takes the program's shared link window.
class LinkWindowUiTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseDemoWorld(world_);
        w_ = AppWindows().AnastOtch;
    }
    std::string Caption(int module) const {
        return w_->Vst1->topLevelItem(module)->text(0).toStdString();
    }
    // Walks up from the current item to its top-level ancestor and returns that item's index, or
    // -1 if nothing is current. The const_cast is there because indexOfTopLevelItem takes a
    // non-const pointer.
    int CurrentModule() const {
        const QTreeWidgetItem* item = w_->Vst1->currentItem();
        while (item && item->parent())
            item = item->parent();
        return item ? w_->Vst1->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
    }

    DemoWorld world_;
    TAnastOtch* w_ = nullptr;
};

TEST_F(LinkWindowUiTest, AddFromQueueFileLinkOverTcpCopyDeleteRestore) {
    // The directory and file stem join a module code with the factory number 0A0B typed below.
    const std::string made = world_.modulesDir + "/07A1_0A0B/07A1_0A0B";
    WhenShown(w_, [&] {
        ASSERT_EQ(w_->Vst1->topLevelItemCount(), 2);
        EXPECT_EQ(CurrentModule(), 0);
        EXPECT_EQ(w_->LabeledEdit7.Edit->text().toStdString(), "1234");

        // Only a new module offers the from-file source, and it starts selected on that page;
        // delete is hidden.
        w_->ButtonAdd->click();
        EXPECT_TRUE(w_->LabeledEdit6.Edit->text().isEmpty());
        EXPECT_TRUE(w_->RadioGroup1.Items[2]->isVisible());
        EXPECT_TRUE(w_->RadioGroup1.Items[2]->isChecked());
        EXPECT_EQ(w_->PageControl1->currentWidget(), w_->TabFromFile);
        EXPECT_FALSE(w_->ButtonDelete->isVisible());

        // Saving without a factory number only shows the error; no module is added.
        w_->FromFileSave->click();
        EXPECT_EQ(w_->Label15->text().toStdString(), "Не указан заводской номер");
        w_->LabeledEdit6.Edit->setText("Котельная");
        w_->LabeledEdit7.Edit->setText("0A0B");
        w_->QueueFileEdit->setText(QString::fromStdString(world_.reports.QueuePath));
        w_->FromFileSave->click();
        // The new module is added as the third item and becomes current. Its .tsk file is written,
        // the form moves to the link page with the from-file source hidden, and the status warns
        // that the link is not saved yet.
        ASSERT_EQ(w_->Vst1->topLevelItemCount(), 3);
        const int added = CurrentModule();
        EXPECT_EQ(Caption(added), "Котельная");
        EXPECT_TRUE(FileExists(made + ".tsk"));
        EXPECT_FALSE(w_->RadioGroup1.Items[2]->isVisible());
        EXPECT_TRUE(w_->RadioGroup1.Items[0]->isChecked());
        EXPECT_EQ(w_->PageControl1->currentWidget(), w_->TabLink);
        EXPECT_TRUE(
            w_->Label11->text().startsWith("Параметры связи для этого модуля НЕ сохранены!"));

        // Choice 6 of ComboBox4 shows the IP page.
        w_->ComboBox4->setCurrentIndex(6);
        EXPECT_TRUE(w_->IpPage->isVisible());
        EXPECT_EQ(w_->IpPage->title().toStdString(), "Контроллер Ethernet Lorn4");
        const char* octets[] = {"10", "0", "0", "7"};
        for (int i = 0; i < 4; ++i)
            w_->Octets[i]->setText(octets[i]);
        w_->RadioGroup8.Items[1]->click();
        w_->LabeledEdit9.Edit->setText("03");
        // Saving is checked by reading the configuration file back: the link type is TCP, the
        // address is built from the four octets, the port is 51960 and the network number is 03.
        w_->Button11->click();
        EXPECT_EQ(w_->Label11->text().toStdString(), "Выполнено");
        TConfiguration config;
        config.LoadFromFile(made + ".ini");
        ASSERT_NE(config.Link(), nullptr);
        EXPECT_EQ(config.Link()->Type, ltTCP);
        const auto& ip = dynamic_cast<const TIPLink&>(*config.Link());
        EXPECT_EQ(ip.IP, "10.0.0.7");
        EXPECT_EQ(ip.Port, 51960);
        EXPECT_EQ(IniFile(made + ".ini").ReadString("Common", "Setn", ""), "03");

        // Copying adds a " copy1" directory and selects the copy, which keeps the same caption.
        w_->ButtonCopy->click();
        ASSERT_EQ(w_->Vst1->topLevelItemCount(), 4);
        EXPECT_TRUE(FileExists(world_.modulesDir + "/07A1_0A0B copy1/07A1_0A0B copy1.tsk"));
        EXPECT_EQ(w_->LabeledEdit6.Edit->text().toStdString(), "Котельная");

        // The restore button is disabled until something is deleted. DeleteClick is called
        // directly, and the queued Yes confirms the deletion.
        EXPECT_FALSE(w_->BitBtn2->isEnabled());
        prompts_.PushAnswer(PromptAnswer::Yes);
        w_->DeleteClick();
        EXPECT_EQ(w_->Vst1->topLevelItemCount(), 3);
        EXPECT_FALSE(DirectoryExists(world_.modulesDir + "/07A1_0A0B copy1"));
        ASSERT_TRUE(w_->BitBtn2->isEnabled());
        ASSERT_EQ(w_->RestoreMenu->actions().size(), 1);
        EXPECT_EQ(w_->RestoreMenu->actions()[0]->text().toStdString(), "Котельная");
        // Restoring from the menu item brings back the directory and its files, and the restore
        // button is disabled again because nothing is left to restore.
        w_->RestoreMenu->actions()[0]->trigger();
        EXPECT_EQ(w_->Vst1->topLevelItemCount(), 4);
        EXPECT_TRUE(FileExists(world_.modulesDir + "/07A1_0A0B copy1/07A1_0A0B copy1.ini"));
        EXPECT_FALSE(w_->BitBtn2->isEnabled());
        w_->close();
    });
    w_->exec();
}

// The status lines tell the truth: a time-out the link cannot keep is replaced and the status
// says so; another reading source or a new module starts with empty status lines; a new
// module's link page says what to do.
TEST_F(LinkWindowUiTest, StatusLinesSpeakOfWhatIsShown) {
    // Setting ReopenModulePath before the window is shown makes it open on that module.
    Shell().ReopenModulePath = IncludeTrailingPathDelimiter(world_.reports.Controller.ModuleDir);
    const std::string linkFile = world_.reports.Controller.LinkPath;
    WhenShown(w_, [&] {
        EXPECT_FALSE(w_->Label1->isVisible());
        // A 20-second time-out is typed in; on saving it is replaced, and the status, the field
        // and the saved link all show the replacement value.
        w_->LabeledEdit17.Edit->setText("20");
        w_->Button11->click();
        const std::string status = w_->Label11->text().toStdString();
        EXPECT_EQ(status.rfind("Выполнено: время ожидания (сек) 20 заменено на ", 0), 0) << status;
        TConfiguration config;
        config.LoadFromFile(linkFile);
        ASSERT_NE(config.Link(), nullptr);
        EXPECT_EQ(w_->LabeledEdit17.Edit->text().toStdString(),
                  std::to_string(config.Link()->Timeout));
        EXPECT_NE(status.find(std::to_string(config.Link()->Timeout)), std::string::npos);

        // Switching to another reading source clears both status lines; switching back and saving
        // gives a plain "Выполнено".
        w_->RadioGroup1.Items[1]->click();
        EXPECT_EQ(w_->Label11->text().toStdString(), "");
        EXPECT_EQ(w_->Label16->text().toStdString(), "");
        w_->RadioGroup1.Items[0]->click();
        w_->Button11->click();
        EXPECT_EQ(w_->Label11->text().toStdString(), "Выполнено");

        // A new module starts with all three status lines empty. The Label1 hint appears only on a
        // new module's link page.
        w_->ButtonAdd->click();
        for (const QLabel* label : {w_->Label11, w_->Label15, w_->Label16})
            EXPECT_EQ(label->text().toStdString(), "") << label->objectName().toStdString();
        w_->RadioGroup1.Items[0]->click();
        EXPECT_TRUE(w_->Label1->isVisible());
        EXPECT_EQ(w_->Label1->text().toStdString(),
                  "Введите название контроллера, выберите вид связи с контроллером и нажмите "
                  "кнопку «Установить связь с модулем»");
        w_->close();
    });
    w_->exec();
}

TEST_F(LinkWindowUiTest, ReopenRequestShowsThatModule) {
    Shell().ReopenModulePath = IncludeTrailingPathDelimiter(world_.reports.Controller.ModuleDir);
    WhenShown(w_, [&] {
        // The reopened module is selected as item 1, and its factory number, IP address and
        // network number are loaded. Button11 reads "Сохранить изменения" because the module
        // already exists.
        EXPECT_EQ(CurrentModule(), 1);
        EXPECT_EQ(w_->LabeledEdit7.Edit->text().toStdString(), "5678");
        EXPECT_TRUE(w_->IpPage->isVisible());
        EXPECT_EQ(w_->Octets[0]->text().toStdString(), "127");
        EXPECT_EQ(w_->LabeledEdit9.Edit->text().toStdString(), "05");
        EXPECT_EQ(w_->Button11->text().toStdString(), "Сохранить изменения");
        // The report page shows the forms the module has set up.
        w_->SelectNode({1, mcReports, 0});
        EXPECT_EQ(w_->PC1->currentIndex(), 1);
        w_->close();
    });
    w_->exec();
    // The request is consumed: once the window has closed, ReopenModulePath is empty again.
    EXPECT_EQ(Shell().ReopenModulePath, "");
}

}  // namespace
