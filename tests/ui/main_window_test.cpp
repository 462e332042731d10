// The main window: first start, menu enabling, the modal protocol and the exit question.
#include "app/ui/main_window.h"

#include <gtest/gtest.h>

#include "app/ui/program_windows.h"
#include "model/configdb/config_db.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "screens/ui/report_editor_window.h"
#include "shell/menu_state.h"
#include "shell/program_state.h"
#include "shell/ui/about_box.h"
#include "shell/ui/path_dialog.h"
#include "ui/ui_fixture.h"

namespace {

// The tests treat this text as a valid report form when it sits in the reports directory under a
// name ending in .ini; the same text in notes.txt is not counted.
constexpr const char* kCompleteForm = "[Report]\nName=A\nColumns=1\n[Header]\n0=h\n";

// Works on the windows reached through AppWindows(), the same ones the program uses, rather than
// on instances the test builds itself.
class MainWindowTest : public WindowTest {
  protected:
    TForm1* form() { return AppWindows().Form1; }
    TAwayBd* dialog() { return AppWindows().AwayBd; }

    // MenuItem4 and MenuItem9 are checked against the same flag, so ExpectMenu(true, false,
    // kNoReportFormsMessage) means the report forms menu is on, both command items are off, and
    // the status line shows the no-forms message.
    void ExpectMenu(bool forms, bool commands, const char* status) {
        EXPECT_EQ(form()->MenuItem3->isEnabled(), forms);
        EXPECT_EQ(form()->MenuItem4->isEnabled(), commands);
        EXPECT_EQ(form()->MenuItem9->isEnabled(), commands);
        EXPECT_EQ(form()->StatusText().toStdString(), status);
    }
    // Activates with a complete configuration whose report directory gets the given files.
    void ActivateConfigured(const std::vector<std::pair<std::string, std::string>>& reports) {
        // The directory is made before the loop so that each WriteFile under "reports/" has
        // somewhere to go; an empty list leaves it empty.
        const std::string reportsDir = work_.MakeDir("reports");
        for (const auto& [name, text] : reports)
            work_.WriteFile("reports/" + name, text);
        // The modules directory is made as well, so the configuration is complete and only the
        // files in reports decide the menu state.
        WriteSettings(MakeDb("db"), reportsDir, work_.MakeDir("modules"));
        form()->show();
        // FormActivate is called directly instead of waiting for an activation event, so its
        // configuration check has finished when this returns.
        form()->FormActivate();
    }
};

// No settings are written, so FormActivate opens the path dialog as a modal. The WhenShown
// callback runs inside that modal wait, fills the dialog in and saves, and only then does
// FormActivate continue.
TEST_F(MainWindowTest, FirstStartOpensThePathDialogAndSavingWritesTheSettings) {
    const std::string db = MakeDb("db");
    const std::string reports = work_ / "new/reports";
    const std::string modules = work_ / "new/modules";
    WhenShown(dialog(), [&] {
        EXPECT_FALSE(form()->isVisible());
        EXPECT_EQ(dialog()->Label3->text().toStdString(),
                  "Каталог для хранения отчетных форм\nКаталог для хранения информации по модулям");
        EXPECT_EQ(dialog()->focusWidget(), dialog()->DirectoryEdit3->Edit());
        tKesh_BDZemra_optPanel* panel = dialog()->panelBDZemra;
        // The file radio button is chosen first; the queued text then becomes the file that the
        // path editor's button returns.
        panel->RadioButtonFile->click();
        prompts_.PushText(db);
        panel->PathEditorFile->Button()->click();
        EXPECT_EQ(panel->LabelVersVers->text().toStdString(), "2.14");
        dialog()->DirectoryEdit3->SetPath(reports);
        dialog()->DirectoryEdit4->SetPath(modules);
        // Button1 saves and closes the dialog, which ends the modal wait inside FormActivate.
        dialog()->Button1->click();
    });
    form()->FormActivate();

    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(form()->isVisible());
    EXPECT_EQ(form()->windowTitle().toStdString(), "Velorm - Программа для формирования отчетов");
    EXPECT_TRUE(DirectoryExists(reports));
    EXPECT_TRUE(DirectoryExists(modules));
    IniFile ini(Shell().SettingsFileName);
    // Only these four keys end up in Common, in this order. BDZemratype is expected to be 1 after
    // RadioButtonFile was clicked.
    EXPECT_EQ(ini.ReadSection("Common"),
              (std::vector<std::string>{"WayBD", "BDZemratype", "WayReports", "WayModuls"}));
    EXPECT_EQ(ini.ReadString("Common", "WayBD", ""), db);
    EXPECT_EQ(ini.ReadInteger("Common", "BDZemratype", -1), 1);
    EXPECT_EQ(ini.ReadString("Common", "WayReports", ""), reports);
    EXPECT_EQ(ini.ReadString("Common", "WayModuls", ""), modules);
    // The new reports directory is empty, so forms stay reachable but the report commands are off.
    ExpectMenu(true, false, kNoReportFormsMessage);
    // The database chosen in the dialog was loaded by the configuration step.
    EXPECT_FALSE(Shell().DbReloadPending);
    EXPECT_EQ(ConfigDb().EntryCount(), 3u);

    HandlePendingEvents();  // the activation after the dialog: the check now succeeds
    EXPECT_FALSE(dialog()->isVisible());
    ExpectMenu(true, false, kNoReportFormsMessage);
}

// With a reports directory and an empty modules path the check fails. The dialog is closed without
// saving, and the counter records how often it was shown.
TEST_F(MainWindowTest, ReportsDirectoryAloneEnablesOnlyTheReportFormsMenu) {
    WriteSettings(MakeDb("db"), work_.MakeDir("reports"), "");
    int shown = 0;
    WhenShown(dialog(), [&] {
        ++shown;
        dialog()->close();
    });
    form()->FormActivate();
    // The forms menu stays on even though the check failed, because the reports directory exists.
    ExpectMenu(true, false, kConfigurationErrorMessage);

    // The activation after the dialog fails again but does not reopen it.
    HandlePendingEvents();
    // Still 1: the failed activation queued after the dialog shows the error without opening the
    // dialog again.
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(form()->isVisible());
    ExpectMenu(true, false, kConfigurationErrorMessage);
}

// notes.txt has a complete form but no .ini name, and 00000001.ini has neither Name nor [Header],
// so neither counts. The configuration itself is complete, so no dialog opens.
TEST_F(MainWindowTest, FormWithoutHeaderIsNotAValidReportForm) {
    ActivateConfigured({{"notes.txt", kCompleteForm}, {"00000001.ini", "[Report]\nColumns=1\n"}});
    ExpectMenu(true, false, kNoReportFormsMessage);
    EXPECT_FALSE(dialog()->isVisible());
}

// The extension is matched without regard to case: a .INI file counts as a form, enables the
// commands, and leaves the status empty.
TEST_F(MainWindowTest, UpperCaseIniFormEnablesTheReportCommands) {
    ActivateConfigured({{"00000001.INI", kCompleteForm}});
    ExpectMenu(true, true, "");
}

// The report editor from MenuItem5 hides the main window until the editor closes. trigger()
// returns after the callback has closed it, and the file written into LastDir meanwhile survives
// until the next activation.
TEST_F(MainWindowTest, ChildWindowHidesTheMainWindowWhileItIsOpen) {
    ActivateConfigured({{"00000001.ini", kCompleteForm}});
    const std::string last = Shell().LastDir;
    WhenShown(AppWindows().AredaktorOt, [&] {
        EXPECT_FALSE(form()->isVisible());
        WriteFileAtomic(last + "/deleted.ini", "x");
        AppWindows().AredaktorOt->close();
    });
    form()->MenuItem5->trigger();
    EXPECT_TRUE(form()->isVisible());
    EXPECT_TRUE(FileExists(last + "/deleted.ini"));
    HandlePendingEvents();  // the activation after the child window empties Last
    EXPECT_FALSE(FileExists(last + "/deleted.ini"));

    // Opening the about box from MenuItem10 leaves the main window visible, unlike the editor.
    WhenShown(AppWindows().Aoprog, [&] {
        EXPECT_TRUE(form()->isVisible());
        AppWindows().Aoprog->close();
    });
    form()->MenuItem10->trigger();
    EXPECT_TRUE(form()->isVisible());
}

// A No answer to the exit question makes close() return false and leaves files, the database and
// the child windows as they were. A Yes answer returns true, empties LastDir and removes the
// configuration database.
TEST_F(MainWindowTest, ExitQuestionNoKeepsEverythingYesReleases) {
    ActivateConfigured({{"00000001.ini", kCompleteForm}});
    const std::string kept = Shell().LastDir + "/restore-me.ini";
    ASSERT_TRUE(WriteFileAtomic(kept, "[Report]\n"));
    // The pointers are kept so that, after the No answer, the test can show the child windows were
    // neither destroyed nor replaced.
    TAwayBd* const pathDialog = AppWindows().AwayBd;
    TAoprog* const aboutBox = AppWindows().Aoprog;

    prompts_.PushAnswer(PromptAnswer::No);
    EXPECT_FALSE(form()->close());
    ASSERT_EQ(prompts_.History().size(), 1u);
    EXPECT_EQ(prompts_.History()[0].text, "Завершить работу программы?");
    EXPECT_EQ(prompts_.History()[0].buttons, PromptButtons::YesNo);
    EXPECT_TRUE(form()->isVisible());
    EXPECT_TRUE(FileExists(kept));
    EXPECT_TRUE(ConfigDbExists());
    EXPECT_TRUE(ConfigDb().DbOpened());
    EXPECT_EQ(AppWindows().AwayBd.Get(), pathDialog);
    EXPECT_EQ(AppWindows().Aoprog.Get(), aboutBox);
    ExpectMenu(true, true, "");

    prompts_.PushAnswer(PromptAnswer::Yes);
    EXPECT_TRUE(form()->close());
    EXPECT_FALSE(FileExists(kept));
    // LastDir is emptied but the directory itself stays.
    EXPECT_TRUE(DirectoryExists(Shell().LastDir));
    EXPECT_FALSE(ConfigDbExists());
}

}  // namespace
