// The report view window on the demo world: the selection tree, the connection page, a flash
// reading shown in the grid, options stored and loaded again, and the reopen request.
#include "output/ui/report_view_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <memory>

#include "app/ui/program_windows.h"
#include "comm/device/device_link.h"
#include "demo/demo_world.h"
#include "output/chart/chart_data.h"
#include "output/chart/gap_summary.h"
#include "output/table/result_codes.h"
#include "output/ui/preview_window.h"
#include "output/view/chart_choice.h"
#include "platform/event_pump.h"
#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/format_settings.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"
#include "reports/report_records.h"
#include "shell/program_state.h"
#include "sim_server.h"
#include "support/silent_udp.h"
#include "support/working_dir.h"
#include "ui/ui_fixture.h"

namespace {

// Each test has the demo world on disk and the view window with its tree in module-report mode:
// modules at the top and their reports as children, which SelectReport relies on. No simulator is
// started here; the controller tests start one.
class ReportViewTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Resets the shared format settings, so the dates and decimal separators the tests expect
        // do not depend on earlier tests.
        CurrentFormatSettings() = FormatSettings{};
        std::string error;
        ASSERT_TRUE(WriteDemoWorld(work_ / "world", "", world_, error)) << error;
        Shell().ModulesDir = world_.modulesDir;
        Shell().ReportsDir = world_.reportsDir;
        w_ = AppWindows().AprosmOt;
        w_->SpeedButton1Click(tvModuleReport);
    }
    // Module report files sit in the Reports folder under the module directory of the demo world.
    std::string ModuleReport(const std::string& file) const {
        return JoinPath(JoinPath(world_.reports.ModuleDir, "Reports"), file);
    }
    // Focuses the report child (module-report mode: top 0, child `report`).
    void SelectReport(int report) {
        w_->VSTR->setCurrentItem(w_->VSTR->topLevelItem(0)->child(report));
    }
    void SetPeriod(const QDateTime& from, const QDateTime& to) {
        w_->DateStart->setDateTime(from);
        w_->DateEnd->setDateTime(to);
    }
    // Reads the hourly report for 10.03.2024 00:00 … 06:00.
    void ReadHourly() {
        SelectReport(0);
        w_->RadioHour->click();
        SetPeriod(QDateTime(QDate(2024, 3, 10), QTime(0, 0)),
                  QDateTime(QDate(2024, 3, 10), QTime(6, 0)));
        w_->Button1->click();
    }
    std::string Cell(int row, int column) const {
        const QTableWidgetItem* item = w_->StringGrid1->item(row, column);
        return item ? item->text().toStdString() : "<none>";
    }

    DemoWorld world_;
    TAprosmOt* w_ = nullptr;
};

// The period pickers show dates in the program's own numeric form from the start, before any
// report kind is clicked, and follow the kind.
TEST_F(ReportViewTest, PeriodPickersShowTheKindsFormatFromTheStart) {
    // Hourly is selected from the start, so the pickers show whole hours.
    EXPECT_EQ(w_->DateStart->displayFormat().toStdString(), "dd.MM.yyyy HH:00");
    EXPECT_EQ(w_->LabelPeriod->text().toStdString(), "Выберите дату и час:");
    w_->RadioDay->click();
    EXPECT_EQ(w_->DateEnd->displayFormat().toStdString(), "dd.MM.yyyy");
}

TEST_F(ReportViewTest, TreeInBothModesAndSearch) {
    ASSERT_EQ(w_->VSTR->topLevelItemCount(), 2);  // the flash and the controller module
    QTreeWidgetItem* module = w_->VSTR->topLevelItem(0);
    EXPECT_TRUE(module->text(0).endsWith(" (1234)"));
    ASSERT_EQ(module->childCount(), 2);
    EXPECT_EQ(module->child(1)->text(0).toStdString(), "Суточная ведомость");

    // The filter ignores case: upper-case СУТОЧ finds "Суточная ведомость". The module stays shown
    // because one of its children matches, while its non-matching first report is hidden.
    w_->Edit1->setText("СУТОЧ");
    EXPECT_FALSE(module->isHidden());
    EXPECT_TRUE(module->child(0)->isHidden());
    EXPECT_FALSE(module->child(1)->isHidden());
    // With no match anywhere, both modules are hidden, not just their reports.
    w_->Edit1->setText("нет такого");
    EXPECT_TRUE(module->isHidden());
    EXPECT_TRUE(w_->VSTR->topLevelItem(1)->isHidden());
    w_->Edit1->clear();

    const QString moduleCaption = module->text(0);
    // In report-module mode the reports are at the top, and each module sits under them with the
    // same caption as before.
    w_->SpeedButton1->click();  // the tree is filled anew
    EXPECT_EQ(w_->TreeMode(), tvReportModule);
    ASSERT_GE(w_->VSTR->topLevelItemCount(), 2);
    EXPECT_EQ(w_->VSTR->topLevelItem(0)->text(0).toStdString(), "Часовая ведомость");
    EXPECT_EQ(w_->VSTR->topLevelItem(0)->child(0)->text(0), moduleCaption);
}

TEST_F(ReportViewTest, TreeModeIsStoredWhenTheWindowGoes) {
    w_->SpeedButton1->click();
    // Destroying the windows writes the tree mode to the settings file, and creating them again
    // reads it back into the toggle button.
    DestroyProgramWindows();
    EXPECT_EQ(IniFile(Shell().SettingsFileName).ReadInteger("Options", "TreeViewType", 0),
              tvReportModule);
    CreateProgramWindows();
    EXPECT_TRUE(AppWindows().AprosmOt->SpeedButton1->isChecked());
}

TEST_F(ReportViewTest, FocusingAModuleSelectsItsFirstReport) {
    // Focusing a module node moves the focus to its first report, which loads that report's path,
    // the serial and the kind label.
    w_->VSTR->setCurrentItem(w_->VSTR->topLevelItem(0));
    EXPECT_EQ(w_->VSTR->currentItem(), w_->VSTR->topLevelItem(0)->child(0));
    EXPECT_EQ(CurrentReport().RepI.ModuleReportPath, ModuleReport("00000001.ini"));
    EXPECT_EQ(w_->LabelSerial->text().toStdString(), "1234");
    EXPECT_EQ(w_->LabelReport->text().toStdString(), "Часовая ведомость");
    EXPECT_EQ(w_->LabelPeriod->text().toStdString(), "Выберите дату и час:");
    EXPECT_TRUE(w_->Button1->isEnabled());
}

TEST_F(ReportViewTest, ReportWithoutArchiveKindsCannotBeRead) {
    IniFile ini(ModuleReport("00000002.ini"));
    // With the hourly, daily and monthly keys all off, the report has nothing to read: the read
    // button and the kind group go off and the error label explains why. Selecting another report
    // clears the label.
    for (const char* key : {kKeyTypeH, kKeyTypeD, kKeyTypeM})
        ini.WriteInteger(kSecReport, key, 0);
    ASSERT_TRUE(ini.Save());
    SelectReport(1);
    EXPECT_FALSE(w_->Button1->isEnabled());
    EXPECT_FALSE(w_->GroupKind->isEnabled());
    EXPECT_EQ(w_->LabelError->text().toStdString(),
              "Для данного отчета не настроены значения для колонок таблицы. ");
    SelectReport(0);
    EXPECT_TRUE(w_->Button1->isEnabled());
    EXPECT_TRUE(w_->LabelError->text().isEmpty());
}

TEST_F(ReportViewTest, ReadingErrorsGoToTheErrorLabel) {
    SelectReport(0);
    const QDateTime t(QDate(2024, 3, 10), QTime(5, 0));
    // A start equal to the end is refused before anything is read, and the window stays on the
    // connection page.
    SetPeriod(t, t);
    w_->Button1->click();
    EXPECT_EQ(w_->LabelError->text().toStdString(),
              "Дата начала периода больше или равна дате окончания");
    EXPECT_EQ(w_->PageControl1->currentWidget(), w_->TabConnection);

    IniFile link(world_.reports.LinkPath);
    // Without the VS key the link counts as not set up. After the refusal the read button is back
    // and the stop button is off.
    link.DeleteKey(kSecCommon, kKeyVS);
    ASSERT_TRUE(link.Save());
    w_->Button1->click();
    EXPECT_EQ(w_->LabelError->text().toStdString(), "Связь не настроена");
    EXPECT_TRUE(w_->Button1->isEnabled());
    EXPECT_FALSE(w_->Button8->isEnabled());
}

TEST_F(ReportViewTest, FlashReadingFillsTheGrid) {
    ReadHourly();
    ASSERT_TRUE(w_->LabelError->text().isEmpty()) << w_->LabelError->text().toStdString();
    EXPECT_EQ(w_->PageControl1->currentWidget(), w_->TabData);
    EXPECT_TRUE(w_->GrOptRep->isEnabled());
    EXPECT_FALSE(w_->ProgressBar1->isVisible());
    const ReportTable& table = w_->Table();
    // There is one grid column per table column and one grid row per table row after the table's
    // first, so grid row r shows table row r + 1. For six hours that gives rows 0 to 5, plus the
    // summary in row 6.
    ASSERT_EQ(w_->StringGrid1->columnCount(), static_cast<int>(table.Columns.size()));
    ASSERT_EQ(w_->StringGrid1->rowCount(), 6 + 1);  // six hours and the summary row
    EXPECT_EQ(w_->StringGrid1->horizontalHeaderItem(0)->text().toStdString(),
              table.Columns[0].Title);
    // Column 0 holds the date and hour of each row.
    EXPECT_EQ(Cell(0, 0), "10.03.24   00:00");
    EXPECT_EQ(Cell(5, 0), "10.03.24   05:00");
    for (int c = 1; c < w_->StringGrid1->columnCount(); ++c)
        for (int r = 0; r < 7; ++r)
            EXPECT_EQ(Cell(r, c), table.Cell(c, r + 1)) << r << "," << c;
    // Value cells use a decimal comma under the default format settings set in SetUp.
    EXPECT_NE(Cell(2, 1).find(','), std::string::npos) << Cell(2, 1);
    // Column widths in the grid are taken from the table.
    EXPECT_EQ(w_->StringGrid1->columnWidth(1), table.Columns[1].Width);
    EXPECT_FALSE(w_->LabelrTitle->text().isEmpty());
}

// The legend texts of the chart page's columns (the shading's left out).
std::vector<std::string> LegendTexts(const ReportChartPage& page) {
    // Hidden markers are skipped, and the two shading entries are filtered out by their labels.
    std::vector<std::string> texts;
    for (QLegendMarker* marker : page.View->chart()->legend()->markers())
        if (marker->isVisible() && marker->label() != "нет данных" &&
            marker->label() != "неполные строки")
            texts.push_back(marker->label().toStdString());
    return texts;
}

TEST_F(ReportViewTest, ChartPageFollowsTheReadingAndKeepsTheChoice) {
    // Shown so the chart view has a real size, since the wheel event below is aimed at its middle.
    w_->show();
    ReadHourly();
    ASSERT_TRUE(w_->LabelError->text().isEmpty()) << w_->LabelError->text().toStdString();
    ReportChartPage* page = w_->TabChart;
    EXPECT_EQ(w_->PageControl1->tabText(w_->PageControl1->indexOf(page)).toStdString(), "График");
    // The completeness text is worked out from the table's gaps; six rows read put "Строк 6: " at
    // its start.
    const std::string completeness = CompletenessText(SummariseGaps(w_->Table()));
    EXPECT_EQ(w_->LabelCompleteness->text().toStdString(), completeness);
    EXPECT_EQ(completeness.rfind("Строк 6: ", 0), 0u) << completeness;

    w_->PageControl1->setCurrentWidget(page);
    HandlePendingEvents();
    // The chart page repeats the same text and offers one check box per chartable column, listed
    // in the legend in the same order.
    EXPECT_EQ(page->LabelGaps->text().toStdString(), completeness);
    const std::vector<int> columns = ChartColumns(w_->Table());
    ASSERT_EQ(page->ColumnBoxes.size(), columns.size());
    ASSERT_GE(columns.size(), 2u);
    std::vector<std::string> titles;
    for (const int c : columns)
        titles.push_back(w_->Table().Columns[c].Title);
    std::vector<std::string> legend = LegendTexts(*page);
    EXPECT_EQ(legend, titles);

    // Hovering a line tells the row's label and the cell as the table shows it.
    QLineSeries* line = nullptr;
    for (QAbstractSeries* series : page->View->chart()->series())
        if (!line && series->type() == QAbstractSeries::SeriesTypeLine)
            line = static_cast<QLineSeries*>(series);
    ASSERT_NE(line, nullptr);
    const QPointF point = line->at(1);
    emit line->hovered(point, true);
    // X on the chart is the zero-based row, so point 1 is table row 2, the grid's second row. The
    // tip names that row's label from column 0 and, after ": ", the first chart column's value.
    const int row = static_cast<int>(point.x()) + 1;
    const std::string tip = QToolTip::text().toStdString();
    EXPECT_NE(tip.find(w_->Table().Cell(0, row)), std::string::npos) << tip;
    EXPECT_NE(tip.find(": " + w_->Table().Cell(columns[0], row)), std::string::npos) << tip;

    // Zooming with the wheel narrows the time axis; the button shows every row again.
    QWheelEvent wheel(QPointF(page->View->width() / 2.0, 100), QPointF(), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // An angle delta of 120 is one wheel notch away from the user, aimed at the middle of the
    // view.
    QCoreApplication::sendEvent(page->View->viewport(), &wheel);
    EXPECT_LT(page->LastShownRow() - page->FirstShownRow(), 6.0);
    page->ButtonResetZoom->click();
    // Reset shows rows 0 to 5 with half a row of margin on each side: -0.5 to 5.5.
    EXPECT_DOUBLE_EQ(page->FirstShownRow(), -0.5);
    EXPECT_DOUBLE_EQ(page->LastShownRow(), 5.5);

    // Unticking a column draws the others and stores the choice in the module report file.
    page->ColumnBoxes[0]->setChecked(false);
    HandlePendingEvents();
    legend = LegendTexts(*page);
    EXPECT_EQ(std::count(legend.begin(), legend.end(), titles[0]), 0);
    EXPECT_EQ(std::count(legend.begin(), legend.end(), titles[1]), 1);
    // The file stores column ids, not grid positions, so the unticked grid column is mapped to its
    // id first.
    const int hiddenId = ColumnIdOfGridColumn(w_->Table().Ids, columns[0]);
    EXPECT_EQ(ReadHiddenChartIds(ModuleReport("00000001.ini")), std::vector<int>{hiddenId});

    // A new reading of another period: the chart follows it and keeps the choice.
    w_->PageControl1->setCurrentWidget(w_->TabConnection);
    // Twelve hours, 06:00 to 18:00, so the full range now ends at 11.5. The unticked column stays
    // unticked and out of the legend.
    SetPeriod(QDateTime(QDate(2024, 3, 10), QTime(6, 0)),
              QDateTime(QDate(2024, 3, 10), QTime(18, 0)));
    w_->Button1->click();
    ASSERT_TRUE(w_->LabelError->text().isEmpty()) << w_->LabelError->text().toStdString();
    w_->PageControl1->setCurrentWidget(page);
    HandlePendingEvents();
    EXPECT_DOUBLE_EQ(page->LastShownRow(), 11.5);
    EXPECT_FALSE(page->ColumnBoxes[0]->isChecked());
    legend = LegendTexts(*page);
    EXPECT_EQ(std::count(legend.begin(), legend.end(), titles[0]), 0);
    w_->hide();
}

TEST_F(ReportViewTest, OptionsAreStoredAndShownAgain) {
    ReadHourly();
    ASSERT_TRUE(CurrentReport().Loaded);
    // Italic is clicked to add it; bold comes from the demo title, so both are set afterwards.
    w_->GrTitle.Align[taRight]->click();
    w_->GrTitle.Italic->click();  // the demo title is bold already
    // setCurrentIndex does not emit activated, hence the emit here and for ComboBox2.
    w_->GrTabHead.Frame->setCurrentIndex(1);
    emit w_->GrTabHead.Frame->activated(1);
    w_->CheckBoxZavN->click();
    w_->ComboBox2->setCurrentIndex(8);
    emit w_->ComboBox2->activated(8);
    // Resizing header section 2 selects that column in the width controls: Edit3 shows its index
    // and Edit2 the new width.
    w_->StringGrid1->horizontalHeader()->resizeSection(2, 133);
    EXPECT_EQ(w_->Edit3->text().toStdString(), "2");
    EXPECT_EQ(w_->Edit2->text().toStdString(), "133");
    w_->GrColumn.Align[taCenter]->click();
    EXPECT_TRUE(w_->LabelrTitle->font().italic());
    EXPECT_TRUE(w_->LabelrTitle->font().bold());

    // Column changes are in the file at once; the rest when the report is left.
    const int id = w_->Table().Ids.Ids[3];
    IniFile stored(ModuleReport("00000001.ini"));
    EXPECT_EQ(stored.ReadInteger(ColumnIdSection(id), kKeyColWidth, 0), 133);
    EXPECT_EQ(stored.ReadInteger(ColumnIdSection(id), "a", 0), taCenter);
    SelectReport(1);
    EXPECT_FALSE(CurrentReport().Loaded);
    EXPECT_EQ(w_->StringGrid1->columnCount(), 0);
    const IniFile left(ModuleReport("00000001.ini"));
    EXPECT_EQ(left.ReadInteger("TitleOpt", "a", 0), taRight);
    // The title style is kept as flags, so bold and italic appear together.
    EXPECT_EQ(left.ReadInteger("TitleOpt", "s", 0), kStyleBold | kStyleItalic);
    EXPECT_EQ(left.ReadInteger("TabHeadOpt", "r", 0), flBold);
    EXPECT_EQ(left.ReadInteger(kSecReport, "ZavN", 0), 1);
    EXPECT_EQ(left.ReadInteger(kSecReport, "FontStyle", 0), 8);

    // Reading the report again shows every option in the controls.
    w_->CheckBoxZavN->setChecked(false);
    // ZavN was unticked in the control just before reading again, so the tick seen after the
    // reading can only come from the file.
    ReadHourly();
    EXPECT_TRUE(w_->GrTitle.Align[taRight]->isChecked());
    EXPECT_TRUE(w_->GrTitle.Bold->isChecked());
    EXPECT_TRUE(w_->GrTitle.Italic->isChecked());
    EXPECT_EQ(w_->GrTabHead.Frame->currentIndex(), 1);
    EXPECT_TRUE(w_->CheckBoxZavN->isChecked());
    EXPECT_EQ(w_->ComboBox2->currentIndex(), 8);
    EXPECT_EQ(w_->StringGrid1->columnWidth(2), 133);
    EXPECT_EQ(w_->StringGrid1->item(0, 2)->textAlignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(w_->LabelrTitle->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(ReportViewTest, ColumnWidthEntryAndNumberingColumn) {
    ReadHourly();
    const int rows = w_->StringGrid1->rowCount();
    // With no column chosen, even an invalid width brings up the prompt to choose a column.
    w_->Edit2->setText("abc");
    w_->SpeedButton19->click();
    ASSERT_FALSE(prompts_.History().empty());
    EXPECT_EQ(prompts_.History().back().text, "Выберите колонку");

    // Column 1 is chosen, and Enter in Edit2 applies 90.
    w_->StringGrid1Click(1);
    w_->Edit2->setText("90");
    emit w_->Edit2->returnPressed();
    EXPECT_EQ(w_->StringGrid1->columnWidth(1), 90);

    // The numbering column goes in at 0 with its own header and numbers from 1. The row count
    // stays the same, and the former column 1 moves to 2 keeping its width of 90. Unticking brings
    // the dates back to column 0.
    w_->CheckBox6->click();
    ASSERT_EQ(w_->StringGrid1->horizontalHeaderItem(0)->text().toStdString(), "№");
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(w_->StringGrid1->rowCount(), rows);
    EXPECT_EQ(w_->StringGrid1->columnWidth(2), 90);  // the column moved right with its width
    w_->CheckBox6->click();
    EXPECT_EQ(Cell(0, 0), "10.03.24   00:00");
}

TEST_F(ReportViewTest, ApplyToAllModulesAsksFirst) {
    ReadHourly();
    // The answer is No, and the single prompt recorded shows nothing more was asked.
    prompts_.PushAnswer(PromptAnswer::No);
    w_->Button10->click();
    ASSERT_EQ(prompts_.History().size(), 1u);
    EXPECT_EQ(prompts_.History()[0].caption, "Velorm: Сообщение");
    EXPECT_EQ(prompts_.History()[0].text,
              "Применить настройки оформления ко всем модулям использующим такой же бланк "
              "отчета?");
}

TEST_F(ReportViewTest, ReopenRequestClosesTheWindow) {
    SelectReport(0);
    bool closed = false;
    // WhenShown runs once the modal window is up. Button6 closes it, which ends exec, and records
    // the module folder, with a trailing separator, as the one to reopen.
    WhenShown(w_, [&] {
        w_->Button6->click();
        closed = !w_->isVisible();
    });
    w_->exec();
    EXPECT_TRUE(closed);
    EXPECT_EQ(Shell().ReopenModulePath, IncludeTrailingPathDelimiter(world_.reports.ModuleDir));
}

// The controller module of the demo world read over UDP from the simulator.
class ControllerViewTest : public ReportViewTest {
  protected:
    // The controller tests start the simulator themselves, each with the task id it needs, and
    // point the controller's link file at its port.
    void StartSim(uint32_t taskId) {
        sim::SimConfig config = sim::LoadSimConfig(world_.simConfig);
        // The simulator's first module takes the given task id. The queue id from the demo world
        // gives a normal reading; any other value gives a mismatch.
        config.modules[0].taskId = taskId;
        server_ = std::make_unique<sim::SimServer>(config, sim::Carrier::Udp);
        ASSERT_TRUE(server_->Start()) << server_->Error();
        IniFile link(world_.reports.Controller.LinkPath);
        link.WriteInteger("Link", "Port", server_->Port());
        ASSERT_TRUE(link.Save());
    }
    void TearDown() override {
        // server_ is empty when a test never calls StartSim.
        if (server_)
            server_->Stop();
        ReportViewTest::TearDown();
    }
    void ReadControllerHourly() {
        // Top item 1 is the controller module; its first report is read for six hours on
        // 14.03.2024.
        w_->VSTR->setCurrentItem(w_->VSTR->topLevelItem(1)->child(0));
        SetPeriod(QDateTime(QDate(2024, 3, 14), QTime(0, 0)),
                  QDateTime(QDate(2024, 3, 14), QTime(6, 0)));
        w_->Button1->click();
    }
    std::unique_ptr<sim::SimServer> server_;
};

TEST_F(ControllerViewTest, ReadsTheControllerAndLogsTheExchange) {
    StartSim(world_.reports.Controller.QueueId);
    w_->CheckBoxLog->setChecked(true);
    ReadControllerHourly();
    ASSERT_TRUE(w_->LabelError->text().isEmpty()) << w_->LabelError->text().toStdString();
    // The mismatch panel stays hidden when the id matches. With logging on, Memo1 shows the
    // exchange in lines starting ">> ".
    EXPECT_FALSE(w_->Panel3->isVisibleTo(w_));
    EXPECT_EQ(w_->PageControl1->currentWidget(), w_->TabData);
    EXPECT_EQ(w_->StringGrid1->rowCount(), 6 + 1);
    EXPECT_NE(Cell(0, 1).find(','), std::string::npos) << Cell(0, 1);
    EXPECT_TRUE(w_->Memo1->toPlainText().contains(">> "));
    EXPECT_FALSE(w_->LabelStatus->isVisibleTo(w_));
}

TEST_F(ControllerViewTest, MismatchPanelAndContinueStoresTheControllersIdentifier) {
    // 0x11223344 is shown as 44332211, its bytes in reverse order. The reading stops there, with
    // no rows and on the connection page.
    StartSim(0x11223344);
    ReadControllerHourly();
    EXPECT_TRUE(w_->Panel3->isVisibleTo(w_));
    EXPECT_EQ(w_->LabelDeviceId->text().toStdString(), "44332211");
    EXPECT_EQ(w_->LabelError->text().toStdString(), ReportResultMessage(rrQueueIdMismatch));
    EXPECT_EQ(w_->StringGrid1->rowCount(), 0);
    EXPECT_EQ(w_->PageControl1->currentWidget(), w_->TabConnection);

    // Continue writes that identifier into the link file as RealId and finishes the reading: six
    // rows plus the summary.
    w_->Button5->click();
    EXPECT_EQ(IniFile(world_.reports.Controller.LinkPath).ReadString(kSecCommon, kKeyRealId, ""),
              "44332211");
    EXPECT_FALSE(w_->Panel3->isVisibleTo(w_));
    EXPECT_TRUE(w_->LabelError->text().isEmpty()) << w_->LabelError->text().toStdString();
    EXPECT_EQ(w_->StringGrid1->rowCount(), 6 + 1);
}

TEST_F(ControllerViewTest, ExchangeFailureIsShownInAMessageBoxToo) {
    IniFile link(world_.reports.Controller.LinkPath);
    link.WriteInteger("Link", "Port", 9);  // nobody answers there
    ASSERT_TRUE(link.Save());
    // One try with the smallest timeout keeps the failing exchange short. The error shows both in
    // the label and in a message box.
    w_->EditTimeout->setText("1");
    w_->EditRepeats->setText("1");
    ReadControllerHourly();
    EXPECT_FALSE(w_->LabelError->text().isEmpty());
    ASSERT_FALSE(prompts_.History().empty());
    EXPECT_EQ(prompts_.History().back().caption, "Velorm: Сообщение");
    EXPECT_TRUE(w_->Button1->isEnabled());
}

TEST_F(ControllerViewTest, StopButtonWorksWhileTheReadingWaits) {
    const SilentUdpSocket silent;
    ASSERT_NE(silent.Port(), 0);
    IniFile link(world_.reports.Controller.LinkPath);
    link.WriteInteger("Link", "Port", silent.Port());
    ASSERT_TRUE(link.Save());

    // As in the quick-save test, the pump lets the timer fire during the reading inside the click,
    // and the stop button is pressed there.
    SetEventPump([] { QCoreApplication::processEvents(); });
    bool sawReading = false;
    QTimer::singleShot(100, w_, [&] {
        // While reading, the read button is off, stop is on and the tree group is locked; all
        // three are restored afterwards.
        sawReading =
            !w_->Button1->isEnabled() && w_->Button8->isEnabled() && !w_->GrTreeRep->isEnabled();
        w_->Button8->click();
    });
    ReadControllerHourly();
    SetEventPump(nullptr);
    EXPECT_TRUE(sawReading);
    EXPECT_TRUE(StopRequested());
    EXPECT_FALSE(w_->LabelError->text().isEmpty());
    EXPECT_TRUE(w_->Button1->isEnabled());
    EXPECT_FALSE(w_->Button8->isEnabled());
    EXPECT_TRUE(w_->GrTreeRep->isEnabled());
}

TEST_F(ReportViewTest, SpecialHeaderWithAMergedCellIsSavedLoadedAndPrinted) {
    ReadHourly();
    // The special header option is on the table options panel. It brings up the header page with a
    // one-row grid that has one more column than the data grid.
    w_->rbTableOpt->click();
    w_->CheckBox3->click();
    EXPECT_NE(w_->PageControl1->indexOf(w_->TabHeader), -1);
    EXPECT_TRUE(w_->PageControl1->isTabVisible(w_->PageControl1->indexOf(w_->TabHeader)));
    ASSERT_EQ(w_->StringGridHead->rowCount(), 1);
    const int columns = w_->StringGridHead->columnCount();
    ASSERT_EQ(columns, w_->StringGrid1->columnCount() + 1);

    // AddCell adds a second header row. Cells 2 and 3 of row 0 are then merged into one cell with
    // a span of 2, given text and made bold.
    w_->AddCell->click();
    ASSERT_EQ(w_->StringGridHead->rowCount(), 2);
    w_->StringGridHead->setRangeSelected(QTableWidgetSelectionRange(0, 2, 0, 3), true);
    w_->SpawnCells->click();
    EXPECT_EQ(w_->StringGridHead->columnSpan(0, 2), 2);
    w_->EditCell->click();
    w_->StringGridHead->item(0, 2)->setText("Тепловая энергия");
    w_->HeadBold->setChecked(true);
    w_->OformCellsClick(kStyleBold, -1);

    SelectReport(1);  // leaving the report stores the header
    // The header file sits in Reports/THead under the module, named after the form file. Its
    // columns are numbered one lower than in the header grid: grid cell (row 0, column 2) is
    // Cell_1_0, ColCount is one less, and the covered cell next to it has no positive span.
    const std::string file = JoinPath(
        JoinPath(JoinPath(world_.reports.ModuleDir, "Reports"), "THead"), "00000001TabHead.ini");
    const IniFile stored(file);
    EXPECT_EQ(stored.ReadInteger("Main", "RowCount", 0), 2);
    EXPECT_EQ(stored.ReadInteger("Main", "ColCount", 0), columns - 1);
    EXPECT_EQ(stored.ReadInteger("Cell_1_0", "colspan", 0), 2);
    EXPECT_LE(stored.ReadInteger("Cell_2_0", "colspan", 1), 0);
    EXPECT_EQ(stored.ReadString("Cell_1_0", "text", ""), "Тепловая энергия");

    // Reading again loads the header with its merge and text.
    ReadHourly();
    EXPECT_TRUE(w_->CheckBox3->isChecked());
    ASSERT_EQ(w_->StringGridHead->rowCount(), 2);
    EXPECT_EQ(w_->StringGridHead->columnSpan(0, 2), 2);
    EXPECT_EQ(w_->StringGridHead->item(0, 2)->text().toStdString(), "Тепловая энергия");

    // The numbering column comes into the header merged over its rows, and goes again.
    const int gridColumns = w_->StringGridHead->columnCount();
    // The numbering column enters at header column 1, spanning both rows, so the merged cell moves
    // from column 2 to 3; unticking moves it back.
    w_->CheckBox6->click();
    ASSERT_EQ(w_->StringGridHead->columnCount(), gridColumns + 1);
    EXPECT_EQ(w_->StringGridHead->horizontalHeaderItem(1)->text().toStdString(), "№");
    EXPECT_EQ(w_->StringGridHead->rowSpan(0, 1), 2);
    EXPECT_EQ(w_->StringGridHead->columnSpan(0, 3), 2);
    w_->CheckBox6->click();
    EXPECT_EQ(w_->StringGridHead->columnCount(), gridColumns);
    EXPECT_EQ(w_->StringGridHead->columnSpan(0, 2), 2);

    PreparedReport printed;
    // ButtonPrepare opens the preview as a modal window. The timer checks every 10 ms for it,
    // copies its prepared report and closes it, after which close ends the outer exec.
    WhenShown(w_, [&] {
        w_->ButtonPrepare->click();
        w_->close();
    });
    auto* grab = new QTimer(w_);
    QObject::connect(grab, &QTimer::timeout, [&] {
        if (auto* preview = qobject_cast<TfrPreview*>(QApplication::activeModalWidget())) {
            printed = preview->Report();
            preview->close();
        }
    });
    grab->start(10);
    w_->exec();
    ASSERT_FALSE(printed.pages.empty());
    const auto& items = printed.pages[0].items;
    const auto merged = std::find_if(
        items.begin(), items.end(), [](const TextItem& t) { return t.text == "Тепловая энергия"; });
    ASSERT_NE(merged, items.end());
    // The merged cell is printed as wide as table columns 1 and 2 together, within one unit.
    EXPECT_NEAR(merged->width, w_->Table().Columns[1].Width + w_->Table().Columns[2].Width, 1.0);

    // "Убрать особую шапку" switches the option off and the default header comes back.
    w_->Button9->click();
    EXPECT_FALSE(w_->CheckBox3->isChecked());
    EXPECT_EQ(w_->StringGridHead->rowCount(), 1);
}

TEST_F(ReportViewTest, PdfNameGeneratedAndBlankSaved) {
    ReadHourly();
    // Button2 builds the name from the report: the serial in brackets, .pdf at the end, and no
    // colon even though the period has hours.
    w_->Button2->click();
    const std::string name = w_->Edit4->text().toStdString();
    EXPECT_NE(name.find(" (1234) "), std::string::npos) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".pdf");
    EXPECT_EQ(name.find(':'), std::string::npos) << name;

    w_->DirectoryEdit1->setText(QString::fromStdString(work_ / "pdf/out"));
    // The missing folder pdf/out is made when saving. The folder and name are then kept in the
    // module report file.
    w_->Button4->click();
    EXPECT_TRUE(FileExists(JoinPath(work_ / "pdf/out", name)));
    EXPECT_EQ(w_->LabelPdfStatus->text().toStdString(),
              "Сохранено: " + JoinPath(work_ / "pdf/out", name));
    // The directory and the name are stored with the options.
    const IniFile stored(ModuleReport("00000001.ini"));
    EXPECT_EQ(stored.ReadString(kSecReport, "AddrPdfKat", ""), work_ / "pdf/out");
    EXPECT_EQ(stored.ReadString(kSecReport, "AddrPdfFl", ""), name);
}

// Saving is never silent: with the folder empty the file goes to the working directory and the
// status line names its full path; without a name, and when the target cannot be written, the
// status line says so (the reason after a separator, in a message box as well).
TEST_F(ReportViewTest, PdfSaveStatusNamesThePathOrTheReason) {
    ReadHourly();
    const std::string cwd = work_ / "cwd";
    std::string message;
    ASSERT_TRUE(CreateDirectoryPath(cwd, message)) << message;
    {
        // ScopedWorkingDir puts the old working directory back at the end of the block.
        ScopedWorkingDir inside(cwd);
        w_->DirectoryEdit1->clear();
        w_->Edit4->setText("отчет");
        w_->Button4->click();
    }
    EXPECT_TRUE(FileExists(JoinPath(cwd, "отчет.pdf")));
    EXPECT_EQ(w_->LabelPdfStatus->text().toStdString(), "Сохранено: " + JoinPath(cwd, "отчет.pdf"));

    w_->Edit4->clear();
    w_->Button4->click();
    EXPECT_EQ(w_->LabelPdfStatus->text().toStdString(), "Не сохранено: не задано имя файла");

    // A file named blocker stands where a folder would have to be, so the path under it cannot be
    // made. The status starts with the export error, and the same text goes to a message box.
    const std::string blocker = work_.WriteFile("blocker", "x");
    w_->DirectoryEdit1->setText(QString::fromStdString(JoinPath(blocker, "sub")));
    w_->Edit4->setText("отчет");
    w_->Button4->click();
    const std::string status = w_->LabelPdfStatus->text().toStdString();
    EXPECT_EQ(status.rfind("Ошибка экспорта в PDF: ", 0), 0u) << status;
    ASSERT_FALSE(prompts_.History().empty());
    EXPECT_EQ(prompts_.History().back().text, status);
}

// The widgets under root that do not show whole: sticking out of the widget that holds them
// (beyond what a scroll area can scroll to), or a button or an unwrapped label narrower than its
// text needs.
// How far a scroll bar lets the user scroll: nothing when it is not shown.
int Reach(const QScrollBar* bar) {
    return bar->isVisible() ? bar->maximum() : 0;
}

std::vector<std::string> CutOffWidgets(QWidget* root) {
    std::vector<std::string> cut;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Hidden widgets and the scroll bars themselves are not checked.
        if (!w->isVisibleTo(root) || qobject_cast<QScrollBar*>(w))
            continue;
        const QWidget* holder = w->parentWidget();
        QSize room = holder->size();
        // When the holder is a scroll area's viewport, the room grows by how far each bar can
        // scroll: a viewport 200 wide with a horizontal bar reaching 50 lets a child extend to
        // 250.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(holder->parentWidget());
            area && area->viewport() == holder)
            room += QSize(Reach(area->horizontalScrollBar()), Reach(area->verticalScrollBar()));
        const QRect inside(QPoint(0, 0), room);
        auto* label = qobject_cast<QLabel*>(w);
        // Only buttons and non-wrapping labels are checked against their minimum size hint, since
        // their text would be clipped.
        const bool squeezed =
            (qobject_cast<QAbstractButton*>(w) || (label && !label->wordWrap())) &&
            w->width() < w->minimumSizeHint().width();
        // Each finding names the widget's class, object name and text, so a failure shows which
        // control is cut off.
        if (!inside.contains(w->geometry()) || squeezed)
            cut.push_back(w->metaObject()->className() + std::string(" ") +
                          w->objectName().toStdString() + " \"" +
                          w->property("text").toString().toStdString() + "\"");
    }
    return cut;
}

// At the window's smallest size both option panels show every control whole, in a scroll area
// where the controls cannot shrink further; the pictures are left in the work directory.
TEST_F(ReportViewTest, OptionPanelsFitAtTheMinimumSize) {
    // Shown and read first, so the option panels hold a loaded report's controls.
    w_->show();
    ReadHourly();
    w_->LeftPages->setCurrentWidget(w_->GrOptRep);
    w_->ButtonOptions->click();
    ASSERT_TRUE(w_->OptionsPanel->isVisible());
    for (QRadioButton* panel : {w_->rbGeneralOpt, w_->rbTableOpt}) {
        panel->click();
        QCoreApplication::processEvents();
        // The window is brought to its smallest size for each panel, and the picture is saved,
        // named after the panel, before the check.
        w_->resize(w_->minimumSizeHint());
        QCoreApplication::processEvents();
        w_->grab().save(QString::fromStdString(work_ / (panel->text().toStdString() + ".png")));
        for (const std::string& widget : CutOffWidgets(w_->GrOptRep))
            ADD_FAILURE() << panel->text().toStdString() << ": " << widget << " is cut off";
    }
}

}  // namespace
