// The program's eight windows, their names and captions; the about box; locale separators.
#include "app/ui/program_windows.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/ui/main_window.h"
#include "batch/ui/import_window.h"
#include "batch/ui/quick_save_window.h"
#include "output/ui/report_view_window.h"
#include "platform/program_info.h"
#include "screens/ui/link_window.h"
#include "screens/ui/report_editor_window.h"
#include "shell/ui/about_box.h"
#include "shell/ui/path_dialog.h"
#include "ui/ui_fixture.h"

namespace {

using ProgramWindowsTest = WindowTest;

// Top-level widgets of the application with this object name.
int WindowsNamed(const char* name) {
    // Counts matches rather than stopping at the first, so a duplicate window would show up as 2.
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        count += widget->objectName() == name ? 1 : 0;
    return count;
}

// After SetUp only the main window exists. Reading AppWindows().AprosmOt creates that window on
// first use, and a second read returns the same object without making another.
TEST_F(ProgramWindowsTest, StartMakesTheMainWindowOthersAreMadeOnceOnFirstUse) {
    EXPECT_EQ(WindowsNamed("Form1"), 1);
    EXPECT_EQ(WindowsNamed("AprosmOt"), 0);
    TAprosmOt* view = AppWindows().AprosmOt;
    EXPECT_EQ(WindowsNamed("AprosmOt"), 1);
    EXPECT_EQ(AppWindows().AprosmOt.Get(), view);
    EXPECT_EQ(WindowsNamed("AprosmOt"), 1);
}

TEST_F(ProgramWindowsTest, EightWindowsWithTheirNamesAndCaptions) {
    ProgramWindows& w = AppWindows();
    // Pairs each window with its expected caption; the names array below lists the object names in
    // the same order, so index i refers to the same window in both.
    const std::pair<QWidget*, const char*> expected[] = {
        {w.Form1, "Программа для формирования отчетов"},
        {w.AwayBd, "Velorm - Путь к БД-Zemra"},
        {w.AredaktorOt, "Velorm - Редактор отчетных бланков"},
        {w.AnastOtch, "Velorm - Связь отчета с модулем"},
        {w.AprosmOt, "Velorm - Просмотр отчетных бланков"},
        {w.AimportOt, "Velorm - Импорт старых отчетов"},
        {w.AfastOt, "Velorm - Быстрое сохранение отчетов"},
        {w.Aoprog, "О программе"},
    };
    const char* names[] = {"Form1",    "AwayBd",    "AredaktorOt", "AnastOtch",
                           "AprosmOt", "AimportOt", "AfastOt",     "Aoprog"};
    // ASSERT_NE stops the test at the first null window, so the lines that dereference it never
    // run on null.
    for (size_t i = 0; i < std::size(expected); ++i) {
        ASSERT_NE(expected[i].first, nullptr) << names[i];
        EXPECT_EQ(expected[i].first->objectName().toStdString(), names[i]);
        EXPECT_EQ(expected[i].first->windowTitle().toStdString(), expected[i].second);
        // Creation alone must not show a window; each one stays hidden until something opens it.
        EXPECT_FALSE(expected[i].first->isVisible());
    }
}

// Uses a substring check, so the label may add text around the version string.
TEST_F(ProgramWindowsTest, AboutBoxShowsTheCompiledVersion) {
    EXPECT_TRUE(AppWindows().Aoprog->VersionLabel->text().contains(
        QString::fromStdString(ProgramVersion())));
}

}  // namespace
