// The quick-save window on the demo world: the tree with its check boxes, the archive kinds,
// a run over the flash module and the controller (velorm-sim over UDP) with the statuses shown,
// and the folder kept in the settings file.
#include "batch/ui/quick_save_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <memory>

#include "app/ui/program_windows.h"
#include "comm/device/device_link.h"
#include "demo/demo_world.h"
#include "model/ui/path_edit.h"
#include "platform/event_pump.h"
#include "platform/files.h"
#include "platform/format_settings.h"
#include "platform/ini_file.h"
#include "shell/program_state.h"
#include "shell/settings_keys.h"
#include "sim_server.h"
#include "support/demo_daily_hours.h"
#include "support/silent_udp.h"
#include "ui/ui_fixture.h"

namespace {

// Each test gets a demo world on disk, a simulator answering over UDP on a port chosen when it
// starts, and the quick-save window already shown, with its output folder and settings file in the
// work directory.
class QuickSaveWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Resets the shared format settings to their defaults, so texts such as tree captions and
        // statuses do not depend on what an earlier test left there.
        CurrentFormatSettings() = FormatSettings{};
        std::string error;
        ASSERT_TRUE(WriteDemoWorld(work_ / "world", "", world_, error)) << error;
        server_ = std::make_unique<sim::SimServer>(sim::LoadSimConfig(world_.simConfig),
                                                   sim::Carrier::Udp);
        ASSERT_TRUE(server_->Start()) << server_->Error();
        // The port is only known after Start, so it is written into the controller's link file
        // afterwards; the caption of the second top item shows this same port.
        IniFile link(world_.reports.Controller.LinkPath);
        link.WriteInteger("Link", "Port", server_->Port());
        ASSERT_TRUE(link.Save());
        Shell().ModulesDir = world_.modulesDir;
        Shell().ReportsDir = world_.reportsDir;
        Shell().QuickSaveDir = work_ / "out";
        // The settings file lives in the work directory, where the folder test reads back what
        // FormClose writes.
        Shell().SettingsFileName = work_ / "Velorm.ini";
        w_ = AppWindows().AfastOt;
        // FormShow builds the tree from ModulesDir and ReportsDir, so it has to run after those
        // are set.
        w_->FormShow();
    }
    void TearDown() override {
        // The simulator was started by this fixture, so it is stopped here before the base
        // teardown runs.
        server_->Stop();
        WindowTest::TearDown();
    }
    // The item of report `report` of the only module under link `link`.
    QTreeWidgetItem* ReportItem(int link, int report) const {
        // Walks top item `link`, its first child, that child's first child (the module node, which
        // has no check box) and then the report at index `report`; only the first branch is taken
        // at each level.
        return w_->RepVST->topLevelItem(link)->child(0)->child(0)->child(report);
    }

    DemoWorld world_;
    std::unique_ptr<sim::SimServer> server_;
    TAfastOt* w_ = nullptr;
};

TEST_F(QuickSaveWindowTest, TickedReportsAreSavedAndShowTheirStatus) {
    ASSERT_EQ(w_->RepVST->topLevelItemCount(), 2);
    EXPECT_EQ(w_->RepVST->topLevelItem(0)->text(0).toStdString(), "С диска");
    EXPECT_EQ(w_->RepVST->topLevelItem(1)->text(0).toStdString(),
              "Lorn4 UDP 127.0.0.1(" + std::to_string(server_->Port()) + ")");
    EXPECT_EQ(w_->RepVST->topLevelItem(1)->child(0)->child(0)->text(0).toStdString(),
              "05 ЦТП-4 ул. Лесная, 5 (07A1)");
    // Only report nodes have check boxes; a click on one ticks it, a click on a module nothing.
    EXPECT_EQ(w_->RepVST->topLevelItem(1)->child(0)->child(0)->data(0, Qt::CheckStateRole),
              QVariant());
    EXPECT_EQ(ReportItem(0, 0)->checkState(0), Qt::Unchecked);
    w_->RepVSTClick(ReportItem(0, 0));
    w_->RepVSTClick(ReportItem(1, 0));
    w_->RepVSTClick(ReportItem(0, 1));
    w_->RepVSTClick(ReportItem(0, 1));
    w_->RepVSTClick(w_->RepVST->topLevelItem(1)->child(0)->child(0));
    // The clicks above leave two reports ticked: report 0 under each link. The two clicks on
    // report 1 of link 0 tick it and untick it again, and the click on the module changes nothing.
    EXPECT_EQ(ReportItem(0, 0)->checkState(0), Qt::Checked);
    EXPECT_EQ(ReportItem(0, 1)->checkState(0), Qt::Unchecked);

    // Hourly is the kind on opening; the stop button and the progress bar only come into play
    // while a run is going.
    EXPECT_TRUE(w_->RadioBTypeH->isChecked());
    EXPECT_EQ(w_->Label13->text().toStdString(), "Выберите дату и час:");
    EXPECT_FALSE(w_->Button2->isEnabled());
    EXPECT_FALSE(w_->ProgressBar1->isVisibleTo(w_));
    EXPECT_EQ(w_->DirectoryEdit1->Path(), work_ / "out");
    // A six-hour period: 00:00 to 06:00 on 10.03.2024.
    w_->DateTimePicker1->setDateTime(QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
    w_->DateTimePicker2->setDateTime(QDateTime(QDate(2024, 3, 10), QTime(6, 0)));
    // The run is finished by the time click returns, so its results can be checked straight after.
    w_->Button1->click();

    for (int link : {0, 1}) {
        EXPECT_EQ(ReportItem(link, 0)->text(1).toStdString(), "Успешно") << link;
        EXPECT_FALSE(ReportItem(link, 0)->icon(1).isNull());
    }
    // The unticked report is not touched: it gets no status text and no icon.
    EXPECT_EQ(ReportItem(0, 1)->text(1).toStdString(), "");
    EXPECT_TRUE(ReportItem(0, 1)->icon(1).isNull());
    EXPECT_EQ(w_->Label4->text().toStdString(), "Готово");
    EXPECT_FALSE(w_->ProgressBar1->isVisibleTo(w_));
    EXPECT_TRUE(w_->Button1->isEnabled());
    EXPECT_FALSE(w_->Button2->isEnabled());
    // One file per ticked report, so two.
    EXPECT_EQ(ListDirectory(work_ / "out").size(), 2u);

    // A second run finds both files there.
    w_->Button1->click();
    // Same period and folder, so the file already there is reported instead of being written
    // again.
    EXPECT_EQ(ReportItem(0, 0)->text(1).toStdString(), "Файл уже существует");
}

TEST_F(QuickSaveWindowTest, StopWorksWhileTheRunWaitsForAController) {
    // The silent socket takes datagrams but never answers, so reading the controller keeps waiting
    // until Stop is pressed.
    const SilentUdpSocket silent;
    ASSERT_NE(silent.Port(), 0);
    IniFile link(world_.reports.Controller.LinkPath);
    link.WriteInteger("Link", "Port", silent.Port());
    ASSERT_TRUE(link.Save());
    // An empty return means the helper succeeded.
    ASSERT_EQ(SetUpDailyFormForHours(world_), "");
    // Shown again so the tree is built anew from the link file that now names the silent port.
    w_->FormShow();
    w_->RepVSTClick(ReportItem(1, 0));
    w_->RepVSTClick(ReportItem(1, 1));
    w_->DateTimePicker1->setDateTime(QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
    w_->DateTimePicker2->setDateTime(QDateTime(QDate(2024, 3, 10), QTime(6, 0)));

    // The whole run happens inside the click below. With this pump it keeps processing Qt events,
    // which is what lets the timer fire mid-run. The pump is cleared afterwards so later tests do
    // not pump.
    SetEventPump([] { QCoreApplication::processEvents(); });
    bool sawRunning = false;
    // 100 ms into the run, the window's running state is sampled and Stop is pressed.
    QTimer::singleShot(100, w_, [&] {
        sawRunning = w_->Running() && !w_->Button1->isEnabled() && w_->Button2->isEnabled() &&
                     w_->ProgressBar1->isVisibleTo(w_);
        w_->Button2->click();
    });
    w_->Button1->click();
    SetEventPump(nullptr);
    EXPECT_TRUE(sawRunning);
    EXPECT_TRUE(StopRequested());
    EXPECT_EQ(w_->Label4->text().toStdString(), "Прервано");
    // The first report was interrupted and the second never started, so nothing reaches the
    // folder.
    EXPECT_NE(ReportItem(1, 0)->text(1).toStdString(), "Успешно");
    EXPECT_EQ(ReportItem(1, 1)->text(1).toStdString(), "");
    EXPECT_TRUE(w_->Button1->isEnabled());
    EXPECT_FALSE(w_->ProgressBar1->isVisibleTo(w_));
    EXPECT_TRUE(ListDirectory(work_ / "out").empty());
}

TEST_F(QuickSaveWindowTest, KindsRefusalsAndTheKeptFolder) {
    // Each kind changes the label and the date format of the pickers.
    w_->RadioBTypeD->click();
    EXPECT_EQ(w_->Label13->text().toStdString(), "Выберите день:");
    EXPECT_EQ(w_->DateTimePicker1->displayFormat().toStdString(), "dd.MM.yyyy");
    w_->RadioBTypeM->click();
    EXPECT_EQ(w_->Label13->text().toStdString(), "Выберите месяц:");
    // Monthly is kind 2.
    EXPECT_EQ(w_->Kind(), 2);
    w_->DateTimePicker2->setDateTime(QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    // SpeedButton18 copies the end date into the start, leaving an empty period for the check
    // below.
    w_->SpeedButton18->click();
    EXPECT_EQ(w_->DateTimePicker1->dateTime(), w_->DateTimePicker2->dateTime());

    // Nothing is ticked yet, so the run stops on the report check before it looks at the period.
    w_->Button1->click();
    EXPECT_EQ(w_->Label4->text().toStdString(), "Выберите отчет");
    w_->RepVSTClick(ReportItem(0, 0));
    // Now a report is ticked, and the equal start and end fail the period check; neither refusal
    // writes a file.
    w_->Button1->click();
    EXPECT_EQ(w_->Label4->text().toStdString(),
              "Дата начала периода больше или равна дате окончания");
    EXPECT_TRUE(ListDirectory(work_ / "out").empty());

    // The chosen folder reaches the settings file and the shell state only on FormClose.
    w_->DirectoryEdit1->SetPath(work_ / "elsewhere");
    w_->FormClose();
    EXPECT_EQ(IniFile(work_ / "Velorm.ini").ReadString(kSectionCommon, kKeyQuickSaveDir, ""),
              work_ / "elsewhere");
    EXPECT_EQ(Shell().QuickSaveDir, work_ / "elsewhere");
}

}  // namespace
