// The path dialog: saving, discarding, searching and copying.
#include "shell/ui/path_dialog.h"

#include <gtest/gtest.h>

#include "app/ui/program_windows.h"
#include "model/configdb/config_db.h"
#include "platform/event_pump.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/profile_paths.h"
#include "shell/program_state.h"
#include "shell/shell_session.h"
#include "ui/ui_fixture.h"

namespace {

// The same minimal form text that the main window tests accept as a valid report form.
constexpr const char* kForm = "[Report]\nName=A\nColumns=1\n[Header]\n0=h\n";

// Each test starts from a complete configuration that was written, loaded by RefreshSettings and
// shown in the path dialog, so any edit a test makes is a change against saved values.
class PathDialogTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        db_ = MakeDb("db");
        reports_ = work_.MakeDir("reports");
        modules_ = work_.MakeDir("modules");
        WriteSettings(db_, reports_, modules_);
        // ASSERT stops the test here if the written settings cannot be loaded, since every later
        // check compares against them.
        ASSERT_TRUE(RefreshSettings());
        dialog_ = AppWindows().AwayBd;
        dialog_->show();
    }
    // The settings file is read as text so a test can show that a failed or discarded save left it
    // unchanged; a missing file reads as an empty string.
    std::string SettingsText() {
        auto bytes = ReadWholeFile(Shell().SettingsFileName);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "";
    }

    std::string db_, reports_, modules_;
    TAwayBd* dialog_ = nullptr;
};

// Straight after loading, the dialog shows the saved values and Button2 (undo) is disabled. The
// loop checks that each child widget of the database panel is named with the panelBDZemra prefix.
TEST_F(PathDialogTest, ShowsTheSettingsInForceWithNothingToUndo) {
    EXPECT_EQ(dialog_->windowTitle().toStdString(), "Velorm - Путь к БД-Zemra");
    EXPECT_EQ(dialog_->DirectoryEdit3->Path(), reports_);
    EXPECT_EQ(dialog_->DirectoryEdit4->Path(), modules_);
    EXPECT_EQ(dialog_->panelBDZemra->PathEditorFile->Path(), db_);
    EXPECT_TRUE(dialog_->panelBDZemra->RadioButtonFile->isChecked());
    EXPECT_EQ(dialog_->panelBDZemra->LabelVersName->text().toStdString(), "версия БД-Zemra: ");
    EXPECT_EQ(dialog_->Label3->text().toStdString(), "");
    EXPECT_FALSE(dialog_->LabelOrigin->isVisible());
    EXPECT_FALSE(dialog_->Button2->isEnabled());
    for (const char* name : {"LabelPath", "RadioButtonZip", "RadioButtonFile", "PathEditorZip",
                             "PathEditorFile", "LabelVersName", "LabelVersVers"})
        EXPECT_NE(dialog_->findChild<QWidget*>(QString("panelBDZemra") + name), nullptr) << name;
}

// The modules path points three levels into directories that do not exist. Editing it enables
// undo, and saving with Button1 creates the whole chain a/b/c, then updates ModulesDir and the
// WayModuls key.
TEST_F(PathDialogTest, SavingCreatesAMissingDirectoryChain) {
    const std::string fresh = work_ / "a/b/c";
    dialog_->DirectoryEdit4->SetPath(fresh);
    EXPECT_TRUE(dialog_->Button2->isEnabled());
    dialog_->Button1->click();
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_TRUE(DirectoryExists(fresh));
    EXPECT_EQ(Shell().ModulesDir, fresh);
    EXPECT_EQ(IniFile(Shell().SettingsFileName).ReadString("Common", "WayModuls", ""), fresh);
}

TEST_F(PathDialogTest, UncreatableDirectoryKeepsTheDialogAndTakesTheFocus) {
    // The path passes through a regular file, so no directory can be created there.
    const std::string blocked = work_.WriteFile("file", "") + "/modules";
    const std::string before = SettingsText();
    dialog_->DirectoryEdit4->SetPath(blocked);
    dialog_->Button1->click();
    // The failed save keeps the dialog open, puts focus in the modules edit, keeps the edit
    // undoable, leaves the settings file as it was and shows no prompt.
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(dialog_->focusWidget(), dialog_->DirectoryEdit4->Edit());
    EXPECT_TRUE(dialog_->Button2->isEnabled());
    EXPECT_EQ(SettingsText(), before);
    EXPECT_TRUE(prompts_.History().empty());
}

// A path with no database makes the panel show an error. On close, a Yes answer keeps the dialog
// open for editing; a No answer throws the edits away and closes it.
TEST_F(PathDialogTest, ClosingWithABrokenDatabaseAsksAndNoDiscardsTheEdits) {
    const std::string before = SettingsText();
    dialog_->panelBDZemra->PathEditorChange(work_ / "no-db");
    EXPECT_EQ(dialog_->panelBDZemra->LabelVersVers->text().toStdString(),
              "Не найден каталог BD-Zemra");
    EXPECT_TRUE(dialog_->Button2->isEnabled());

    prompts_.PushAnswer(PromptAnswer::Yes);
    dialog_->close();
    EXPECT_TRUE(dialog_->isVisible());

    prompts_.PushAnswer(PromptAnswer::No);
    dialog_->close();
    EXPECT_FALSE(dialog_->isVisible());
    ASSERT_EQ(prompts_.History().size(), 2u);
    EXPECT_EQ(prompts_.History()[1].text,
              "При проверке настроечных данных обнаружены ошибки\nОстаться в режиме "
              "редактирования (Да/Yes) или отменить изменения и выйти (Нет/No) ?");
    EXPECT_EQ(SettingsText(), before);

    // Reopening shows the saved database path again, opened, with nothing to undo. This shows the
    // No answer restored the saved state rather than only hiding the dialog.
    dialog_->show();
    EXPECT_EQ(dialog_->panelBDZemra->PathEditorFile->Path(), db_);
    EXPECT_TRUE(ConfigDb().DbOpened());
    EXPECT_FALSE(dialog_->Button2->isEnabled());
}

// Button2 undoes a directory edit and a broken database choice together. ConfigDb is back on the
// saved database and open, and undo turns itself off.
TEST_F(PathDialogTest, UndoReturnsToTheSavedSettings) {
    dialog_->DirectoryEdit3->SetPath(work_ / "elsewhere");
    dialog_->panelBDZemra->PathEditorChange(work_ / "no-db");
    dialog_->Button2->click();
    EXPECT_EQ(dialog_->DirectoryEdit3->Path(), reports_);
    EXPECT_EQ(ConfigDb().DbPath(), db_);
    EXPECT_TRUE(ConfigDb().DbOpened());
    EXPECT_FALSE(dialog_->Button2->isEnabled());
}

TEST_F(PathDialogTest, SearchFindsTheReportFormsAndCanBeStopped) {
    // The form sits four levels below tree; the search walks down and puts the directory that
    // holds it into the reports edit.
    work_.WriteFile("tree/x/deep/forms/00000001.ini", kForm);
    dialog_->DirectoryEdit3->SetPath(work_ / "tree");

    bool otherDisabled = false;
    // The pump is called while the search runs, so this lambda sees the dialog mid-search. The
    // flag latches once SpeedButton2 has been seen disabled at any point.
    SetEventPump([&] { otherDisabled = otherDisabled || !dialog_->SpeedButton2->isEnabled(); });
    dialog_->SpeedButton1->click();
    EXPECT_TRUE(otherDisabled);
    EXPECT_EQ(dialog_->Label3->text().toStdString(), "Найдены отчеты");
    EXPECT_EQ(dialog_->DirectoryEdit3->Path(), work_ / "tree/x/deep/forms");
    EXPECT_FALSE(dialog_->SpeedButton1->isChecked());
    // After the search ends, the search button is unchecked and the other search button is enabled
    // again.
    EXPECT_TRUE(dialog_->SpeedButton2->isEnabled());

    // Pressing the button again while the search runs stops it.
    dialog_->DirectoryEdit3->SetPath(work_ / "tree");
    // While the search is running, the pump clicks the still-checked button again, which stops the
    // search. Nothing is found and the path stays at tree.
    SetEventPump([&] {
        if (dialog_->SpeedButton1->isChecked())
            dialog_->SpeedButton1->click();
    });
    dialog_->SpeedButton1->click();
    EXPECT_EQ(dialog_->Label3->text().toStdString(), "Отчеты не найдены");
    EXPECT_EQ(dialog_->DirectoryEdit3->Path(), work_ / "tree");
    EXPECT_FALSE(dialog_->SpeedButton1->isChecked());
}

TEST_F(PathDialogTest, ModuleSearchOffersTheParentOfTheModuleDirectory) {
    // The module directory 0001_00A1 holds an .ini file of the same name; the search offers its
    // parent, base, as the modules path.
    work_.WriteFile("mods/base/0001_00A1/0001_00A1.ini", "[Common]\nVS=0\nZn=00A1\n");
    dialog_->DirectoryEdit4->SetPath(work_ / "mods");
    dialog_->SpeedButton2->click();
    EXPECT_EQ(dialog_->Label3->text().toStdString(), "Найдены модули");
    EXPECT_EQ(dialog_->DirectoryEdit4->Path(), work_ / "mods/base");

    // The reports directory holds no such module, so the second search reports that none were
    // found.
    dialog_->DirectoryEdit4->SetPath(reports_);
    dialog_->SpeedButton2->click();
    EXPECT_EQ(dialog_->Label3->text().toStdString(), "Модули не найдены");
}

// BitBtn1 copies the forms from reports and from its subdirectory old into the top level of the
// target. The Yes answer switches the reports path to the target, which enables undo. BitBtn2
// copies the module tree with its subdirectories kept, and the No answer leaves the modules path
// alone.
TEST_F(PathDialogTest, CopyFlattensReportFormsAndKeepsTheModuleTree) {
    work_.WriteFile("reports/00000001.ini", kForm);
    work_.WriteFile("reports/old/00000002.ini", kForm);
    work_.WriteFile("modules/0001_00A1/Reports/00000001.ini", "x");
    const std::string target = work_.MakeDir("copy");

    prompts_.PushText(target);
    prompts_.PushAnswer(PromptAnswer::Yes);
    dialog_->BitBtn1->click();
    EXPECT_TRUE(FileExists(target + "/00000001.ini"));
    EXPECT_TRUE(FileExists(target + "/00000002.ini"));
    EXPECT_EQ(dialog_->DirectoryEdit3->Path(), target);
    EXPECT_TRUE(dialog_->Button2->isEnabled());
    ASSERT_EQ(prompts_.History().size(), 2u);
    EXPECT_EQ(prompts_.History()[0].kind, "directory");
    // The directory prompt is recorded with the directory it starts in, here the desktop.
    EXPECT_EQ(prompts_.History()[0].text, DesktopDir());
    EXPECT_EQ(prompts_.History()[1].text, "Сменить путь к отчетам на новый каталог");

    const std::string moduleTarget = work_.MakeDir("module-copy");
    prompts_.PushText(moduleTarget);
    prompts_.PushAnswer(PromptAnswer::No);
    dialog_->BitBtn2->click();
    EXPECT_TRUE(FileExists(moduleTarget + "/0001_00A1/Reports/00000001.ini"));
    EXPECT_EQ(dialog_->DirectoryEdit4->Path(), modules_);
    EXPECT_EQ(prompts_.History().back().text, "Сменить путь к модулям на новый каталог");
}

TEST_F(PathDialogTest, CopyOfAnEmptyDirectorySaysSo) {
    // The fixture's modules directory is empty, so the copy stops with a message before any prompt
    // is shown.
    dialog_->BitBtn2->click();
    EXPECT_EQ(dialog_->Label3->text().toStdString(), "Нет файлов для копирования");
    EXPECT_TRUE(prompts_.History().empty());
}

// The first start with an empty profile: the status lines ask for both directories, and the line
// under them says where a configuration database comes from and how to make a demo one; once a
// database is chosen the line goes.
TEST_F(WindowTest, FirstStartSaysWhereADatabaseComesFrom) {
    // Plain WindowTest writes no settings, so the profile is empty when the dialog opens.
    TAwayBd* dialog = AppWindows().AwayBd;
    dialog->show();
    EXPECT_EQ(dialog->Label3->text().toStdString(),
              "Каталог для хранения отчетных форм\nКаталог для хранения информации по модулям");
    ASSERT_TRUE(dialog->LabelOrigin->isVisible());
    const std::string origin = dialog->LabelOrigin->text().toStdString();
    // The hint must contain the demo command together with the settings file name actually in use.
    EXPECT_NE(origin.find("velorm-cli demo --out КАТАЛОГ --settings " + Shell().SettingsFileName),
              std::string::npos)
        << origin;
    // A single sentence here means the text ends with a period and contains no ". " before the
    // end.
    EXPECT_TRUE(origin.back() == '.' && origin.find(". ") == std::string::npos)
        << "one sentence: " << origin;

    dialog->panelBDZemra->RadioButtonFile->click();
    dialog->panelBDZemra->PathEditorChange(MakeDb("db"));
    ASSERT_TRUE(ConfigDb().DbOpened());
    EXPECT_FALSE(dialog->LabelOrigin->isVisible());
}

}  // namespace
