// The link window's flash page on the demo flash disk: a directory on the hard disk, the module
// found with the damaged file beside it, and "Сохранить".
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "shell/program_state.h"
#include "ui/link_window_fixture.h"

namespace {

using LinkWindowFlashTest = LinkWindowDemoTest;

TEST_F(LinkWindowFlashTest, ADirectoryOnTheHardDiskListsItsModuleAndSavesIt) {
    // The answer is queued before the window is shown, because the question about replacing the
    // task queue comes only during the save.
    prompts_.PushAnswer(PromptAnswer::Yes);  // replace the demo module's task queue
    WhenShown(w_, [&] {
        w_->ButtonAdd->click();
        w_->LabeledEdit6.Edit->setText("С флешки");
        // Item 1 picks the flash source, which switches the page to TabFlash.
        w_->RadioGroup1.Items[1]->click();
        ASSERT_EQ(w_->PageControl1->currentWidget(), w_->TabFlash);
        EXPECT_TRUE(w_->RadioButton1->isVisible());
        EXPECT_FALSE(w_->Button15->isVisible());
        // The second radio button chooses a directory on the hard disk: the path field replaces
        // ComboBox8 and the caption asks for the path.
        w_->RadioButton2->click();
        EXPECT_EQ(w_->FlashCaption->text().toStdString(), "Укажите путь к каталогу с данными");
        ASSERT_TRUE(w_->FlashDirEdit->isVisible());
        EXPECT_FALSE(w_->ComboBox8->isVisible());
        w_->FlashDirEdit->setText(QString::fromStdString(world_.flashDir));
        // Setting the text alone does not start the search; the editingFinished signal does.
        emit w_->FlashDirEdit->editingFinished();
        ASSERT_EQ(w_->Vst2->topLevelItemCount(), 1);
        EXPECT_EQ(w_->Vst2->topLevelItem(0)->text(0).toStdString(), "1234");
        // The search lists the module it could read (1234) and names the damaged file in the error
        // memo.
        EXPECT_TRUE(w_->MemoErr->toPlainText().contains("ARC_0001B.HNS"));
        EXPECT_EQ(Shell().FlashDiskDir, world_.flashDir);
        // Saving keeps the caption typed for the new module; after the window closes, the link
        // file is read back for its Common keys.
        w_->Button13->click();
        EXPECT_EQ(w_->LabeledEdit6.Edit->text().toStdString(), "С флешки");
        w_->close();
    });
    w_->exec();
    IniFile link(world_.reports.LinkPath);
    EXPECT_EQ(link.ReadString("Common", "VS", ""), "1");
    EXPECT_EQ(link.ReadString("Common", "Setn", ""), "01");
}

// An existing flash module: the folder's caption sits right above its field, and "…" chooses the
// folder.
TEST_F(LinkWindowFlashTest, ExistingModuleShowsItsFolderWithABrowseButton) {
    const std::string other = work_.MakeDir("OtherFlash");
    // The queued text is what the folder dialog returns when the browse button asks for a folder.
    prompts_.PushText(other);
    WhenShown(w_, [&] {
        ASSERT_EQ(w_->PageControl1->currentWidget(), w_->TabFlash);
        EXPECT_EQ(w_->FlashCaption->text().toStdString(), "Путь к каталогу с данными");
        ASSERT_TRUE(w_->FlashDirEdit->isVisible());
        // The caption's bottom edge and the field's top edge are both mapped into window
        // coordinates, so that the gap between them is measured in the same frame.
        const int captionBottom =
            w_->FlashCaption->mapTo(w_, QPoint(0, 0)).y() + w_->FlashCaption->height();
        const int fieldTop = w_->FlashDirEdit->mapTo(w_, QPoint(0, 0)).y();
        EXPECT_LT(fieldTop - captionBottom, 20);
        ASSERT_TRUE(w_->FlashDirBrowse->isVisible());
        w_->FlashDirBrowse->click();
        EXPECT_EQ(w_->FlashDirEdit->text().toStdString(), other);
        ASSERT_FALSE(prompts_.History().empty());
        EXPECT_EQ(prompts_.History().back().caption, "Выбор каталога");
        w_->close();
    });
    w_->exec();
}

}  // namespace
