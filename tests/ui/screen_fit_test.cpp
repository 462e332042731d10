// Every window on a 1366x768 laptop screen: its minimum size leaves room for a panel, and on
// every page (tabs and the pages behind choices) each push button the user can see lies on the
// screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <functional>

#include "app/ui/main_window.h"
#include "app/ui/program_windows.h"
#include "batch/ui/import_window.h"
#include "batch/ui/quick_save_window.h"
#include "output/ui/preview_window.h"
#include "output/ui/report_view_window.h"
#include "screens/link/module_listing.h"
#include "screens/ui/link_window.h"
#include "screens/ui/report_editor_window.h"
#include "shell/program_state.h"
#include "shell/ui/about_box.h"
#include "shell/ui/elided_label.h"
#include "shell/ui/path_dialog.h"
#include "ui/ui_fixture.h"

namespace {

constexpr QSize kLargestMinimum(1366, 700);

class ScreenFitTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseDemoWorld(world_);
        WriteSettings(world_.dbDirectory, world_.reportsDir, world_.modulesDir);
    }
    DemoWorld world_;
};

// The push buttons of window shown now that lie off the screen, each scrolled into view first
// when it sits in a scrolling page.
QStringList ButtonsOffScreen(QWidget* window, const QRect& screen) {
    QStringList off;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!button->isVisible())
            continue;
        for (QWidget* p = button->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(p))
                scroll->ensureWidgetVisible(button, 0, 0);
        const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (!screen.contains(at))
            off << QString("\"%1\" at %2,%3 %4x%5")
                       .arg(button->text())
                       .arg(at.x())
                       .arg(at.y())
                       .arg(at.width())
                       .arg(at.height());
    }
    return off;
}

// Each page of every tab set and every stack of pages of the window in turn, the rest as they
// are; check runs on each.
void ForEveryPage(QWidget* window, const std::function<void(const QString&)>& check) {
    check("first page");
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            check("tab \"" + tabs->tabText(i) + "\"");
        }
        tabs->setCurrentIndex(shown);
    }
    for (QStackedWidget* stack : window->findChildren<QStackedWidget*>()) {
        if (qobject_cast<QTabWidget*>(stack->parentWidget()))
            continue;
        const int shown = stack->currentIndex();
        for (int i = 0; i < stack->count(); ++i) {
            stack->setCurrentIndex(i);
            check(QString("page %1 of %2").arg(i).arg(stack->objectName()));
        }
        stack->setCurrentIndex(shown);
    }
}

TEST_F(ScreenFitTest, EveryWindowFitsALaptopScreen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry().size(), QSize(1366, 768));
    const QRect area = screen->availableGeometry();
    TfrPreview preview;
    ProgramWindows& w = AppWindows();
    const std::pair<const char*, QWidget*> windows[] = {
        {"main", w.Form1},         {"path", w.AwayBd},   {"editor", w.AredaktorOt},
        {"link", w.AnastOtch},     {"view", w.AprosmOt}, {"import", w.AimportOt},
        {"quick-save", w.AfastOt}, {"about", w.Aoprog},  {"preview", &preview},
    };
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        // The link window opens on the module read over a link, whose pages are the fullest.
        if (window == w.AnastOtch)
            Shell().ReopenModulePath = FirstLinkedModuleDir(Shell().ModulesDir);
        window->move(area.topLeft());
        window->show();
        HandlePendingEvents();
        const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
        EXPECT_TRUE(least.width() <= kLargestMinimum.width() &&
                    least.height() <= kLargestMinimum.height())
            << least.width() << "x" << least.height();
        ForEveryPage(window, [&](const QString& page) {
            HandlePendingEvents();
            EXPECT_TRUE(area.contains(window->frameGeometry()))
                << page.toStdString() << ": window " << window->width() << "x" << window->height();
            const QStringList off = ButtonsOffScreen(window, area);
            EXPECT_TRUE(off.isEmpty())
                << page.toStdString() << ": " << off.join(", ").toStdString();
        });
        // A status far longer than the window is cut, not let to widen it, and kept whole in
        // the tool tip.
        const QSize before = window->size();
        const QString longText = QString("Нет ответа от контроллера ").repeated(20);
        for (ElidedLabel* status : window->findChildren<ElidedLabel*>()) {
            status->setText(longText);
            status->show();
            HandlePendingEvents();
            EXPECT_EQ(window->size(), before) << status->objectName().toStdString();
            if (!status->isVisible())
                continue;  // on a page not shown
            status->grab();
            EXPECT_EQ(status->toolTip(), longText) << status->objectName().toStdString();
        }
        window->hide();
        HandlePendingEvents();
    }
}

}  // namespace
