// The import window on the demo world's old reports: its controls, the two searches, ticking
// entries, a run with a module and the statuses it leaves on screen.
#include "batch/ui/import_window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>

#include "app/ui/import_picture.h"
#include "app/ui/program_windows.h"
#include "demo/demo_world.h"
#include "model/ui/path_edit.h"
#include "platform/event_pump.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "shell/program_state.h"
#include "ui/ui_fixture.h"

namespace {

// Writes the demo world into the work directory, points the shell's module and report directories
// at it, and takes the program's shared import window.
class ImportWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::string error;
        ASSERT_TRUE(WriteDemoWorld(work_ / "world", "", world_, error)) << error;
        Shell().ModulesDir = world_.modulesDir;
        Shell().ReportsDir = world_.reportsDir;
        w_ = AppWindows().AimportOt;
    }
    // Runs check while the window is shown modally, as the main window shows it.
    void WhileShown(const std::function<void()>& check) {
        WhenShown(w_, [&] {
            check();
            w_->close();
        });
        w_->exec();
    }
    // Collects one column's text from each top-level item of the list, in the order shown.
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> texts;
        for (int i = 0; i < w_->VSTO->topLevelItemCount(); ++i)
            texts.push_back(w_->VSTO->topLevelItem(i)->text(column).toStdString());
        return texts;
    }
    // Emits the click signal for column 1 straight away, so the window's own handler runs. In the
    // tests, a click toggles the item's tick and makes it current.
    void Click(int row) { emit w_->VSTO->itemClicked(w_->VSTO->topLevelItem(row), 1); }
    // Gives the text of every prompt recorded since the last ClearHistory, not only the most
    // recent one.
    std::vector<std::string> LastMessages() const {
        std::vector<std::string> texts;
        for (const auto& asked : prompts_.History())
            texts.push_back(asked.text);
        return texts;
    }

    DemoWorld world_;
    TAimportOt* w_ = nullptr;
};

TEST_F(ImportWindowTest, ControlsAndModuleChoiceWhenShown) {
    WhileShown([&] {
        EXPECT_EQ(w_->size(), QSize(344, 372));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Centred up to the rounding of odd sizes and the window frame.
        EXPECT_LE((w_->frameGeometry().center() - area.center()).manhattanLength(), 6);
        EXPECT_EQ(w_->Label1->text().toStdString(), "Выберите каталог с файлами отчета (.rpt):");
        EXPECT_EQ(w_->CheckBox1->text().toStdString(), "Искать во вложенных каталогах");
        EXPECT_EQ(w_->Label2->text().toStdString(), "Выделите отчеты для импорта:");
        EXPECT_EQ(w_->Label3->text().toStdString(), "Для модуля:");
        EXPECT_EQ(w_->Button1->text().toStdString(), "Выполнить");
        const char* const titles[] = {"Имя файла", "Название отчета", "Статус"};
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(w_->VSTO->columnWidth(c), 110);
            EXPECT_EQ(w_->VSTO->headerItem()->text(c).toStdString(), titles[c]);
        }
        EXPECT_FALSE(w_->ComboBox1->isEditable());
        // The choices are "Не выбран" followed by the modules, and the window opens with "Не
        // выбран" selected.
        ASSERT_EQ(w_->ComboBox1->count(), 3);
        EXPECT_EQ(w_->ComboBox1->itemText(0).toStdString(), "Не выбран");
        EXPECT_TRUE(w_->ComboBox1->itemText(1).endsWith(" (07A1)"));
        EXPECT_EQ(w_->ComboBox1->currentIndex(), 0);
    });
}

TEST_F(ImportWindowTest, SearchesTickingAndARunWithAModule) {
    WhileShown([&] {
        // Without the subdirectory box, only the .rpt files directly in the directory are listed.
        // Ticking the box adds kotelnaya.rpt from a nested directory, and the list stays sorted by
        // file name.
        w_->DirectoryEdit1->SetPath(world_.oldReportsDir);
        EXPECT_EQ(Column(0), (std::vector<std::string>{"temperatury.rpt", "teplo.rpt"}));
        w_->CheckBox1->click();
        EXPECT_EQ(Column(0),
                  (std::vector<std::string>{"kotelnaya.rpt", "temperatury.rpt", "teplo.rpt"}));
        EXPECT_EQ(Column(1),
                  (std::vector<std::string>{"Котельная №2, 2009 год", "Температуры теплоносителя",
                                            "Тепло за час"}));
        // A box naming no directory leaves the list as it is.
        w_->DirectoryEdit1->SetPath(world_.oldReportsDir + "/missing");
        EXPECT_EQ(w_->VSTO->topLevelItemCount(), 3);

        // Nothing ticked: the user is asked to choose, nothing is written.
        w_->Button1->click();
        EXPECT_EQ(LastMessages(), std::vector<std::string>{"Выберите файл"});
        // The reports directory still holds its two demo entries, so the refused run wrote
        // nothing.
        EXPECT_EQ(ListDirectory(world_.reportsDir).size(), 2u);

        // Rows 0 and 2 end ticked. Row 1 is ticked and then unticked, but it stays the current
        // item.
        Click(0);
        Click(2);
        Click(1);
        Click(1);
        EXPECT_EQ(w_->VSTO->currentItem(), w_->VSTO->topLevelItem(1));
        EXPECT_EQ(w_->VSTO->topLevelItem(0)->checkState(0), Qt::Checked);
        EXPECT_EQ(w_->VSTO->topLevelItem(1)->checkState(0), Qt::Unchecked);
        w_->ComboBox1->setCurrentIndex(1);
        // The history is cleared so that only the run's own message is compared below.
        prompts_.ClearHistory();
        w_->Button1->click();
        EXPECT_EQ(LastMessages(),
                  std::vector<std::string>{"Импорт выполнен. Вы можете изменить связь отчета с "
                                           "модулем в меню \"Настройка отчета\""});
        // Only ticked entries get "успешно" and a status icon; the unticked middle row stays
        // blank.
        EXPECT_EQ(Column(2), (std::vector<std::string>{"успешно", "", "успешно"}));
        EXPECT_FALSE(w_->VSTO->topLevelItem(0)->icon(2).isNull());
        EXPECT_TRUE(w_->VSTO->topLevelItem(1)->icon(2).isNull());
        // Combo index 1 matches Modules()[0], because index 0 is "Не выбран". The imported report
        // is written under that module's Reports directory with the report name taken from
        // kotelnaya.rpt.
        const ImportEntry& first = w_->Entries()[0];
        EXPECT_EQ(ExtractFileName(first.Descriptor), "00000003.ini");
        EXPECT_EQ(first.ModuleReport, JoinPath(w_->Modules()[0].Directory, "Reports/00000003.ini"));
        EXPECT_EQ(IniFile(first.ModuleReport).ReadString("Report", "Name", ""),
                  "Котельная №2, 2009 год");
    });
}

// The import runs once the window is shown, so the picture keeps the module the forms went to.
TEST_F(ImportWindowTest, PicturePreparationImportsTheDemoOldReportsQuietly) {
    int pumped = 0;
    // pumped counts calls to the event pump. It stays 0 through the import, so the import never
    // yields to events.
    SetEventPump([&pumped] { ++pumped; });
    ImportDemoOldReportsForPicture();
    // Preparation alone imports nothing yet; the entries fill in only once the window is shown.
    EXPECT_TRUE(w_->Entries().empty());
    WhenShown(w_, [&] {
        EXPECT_EQ(pumped, 0);
        EXPECT_EQ(Column(2), (std::vector<std::string>{"успешно", "успешно", "успешно"}));
        ASSERT_FALSE(w_->Entries().empty());
        EXPECT_EQ(w_->Entries()[0].ModuleReport,
                  JoinPath(w_->Modules()[0].Directory, "Reports/00000003.ini"));
        EXPECT_EQ(w_->ComboBox1->currentIndex(), 1);
        EXPECT_TRUE(prompts_.History().empty());
        ProcessEvents();
        EXPECT_EQ(pumped, 1);
        w_->close();
    });
    w_->exec();
}

}  // namespace
