// The report view window: its frame, creation, showing, closing and the reset between reports.
#include "output/ui/report_view_window.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QSignalBlocker>

#include "output/header/header_session.h"
#include "output/view/chart_choice.h"
#include "platform/prompts.h"
#include "reports/report_records.h"
#include "reports/report_settings.h"
#include "shell/program_state.h"
#include "shell/ui/window_fit.h"

TAprosmOt::TAprosmOt(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Velorm - Просмотр отчетных бланков");
    resize(1100, 720);

    // LeftPages holds one of two pages at a time, and PageControl1Change decides which one.
    LeftPages = new QTabWidget(this);
    LeftPages->setUsesScrollButtons(false);
    GrTreeRep = BuildTreePage();
    GrOptRep = BuildOptionsPage();

    PageControl1 = new QTabWidget(this);
    PageControl1->setUsesScrollButtons(false);
    TabConnection = BuildConnectionPage();
    TabData = BuildDataPage();
    PageControl1->addTab(TabConnection, "Подключение");
    PageControl1->addTab(TabData, "Данные");
    TabChart = new ReportChartPage(this);
    // Each change of the chart choice is written at once to the current report's module report
    // file, and a failed write is reported to the user.
    TabChart->ChoiceChanged = [this](const std::vector<int>& hiddenIds) {
        if (!SaveHiddenChartIds(CurrentReport().RepI.ModuleReportPath, hiddenIds))
            TellWriteFailure();
    };
    PageControl1->addTab(TabChart, "График");
    TabHeader = BuildHeaderPage();
    PageControl1->addTab(TabHeader, "Особая шапка");
    ShowHeaderPage(false);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(LeftPages);
    splitter->addWidget(PageControl1);
    splitter->setStretchFactor(1, 1);
    // The widths 390 and 710 add up to the 1100-pixel starting width.
    splitter->setSizes({390, 710});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    LabelError->clear();
    FitWindowToWorkArea(this);
    CurrentReport() = ReportRecords{};  // the window starts with empty records
    // The options page stays disabled while no report is loaded, and ResetView disables it again
    // between reports.
    GrOptRep->setEnabled(false);
    RadioHour->setChecked(true);
    RadioButtClick(kReportHourly);  // the pickers show hours from the start
    SetPickerTimes(Now(), Now());
    // The stored tree mode goes through the same handler as the mode buttons, and ReadTreeViewType
    // falls back to module-report mode for any other stored value.
    SpeedButton1Click(ReadTreeViewType(Shell().SettingsFileName));
    // The currentChanged connection was made after the tabs were added, so this first call sets
    // the left side by hand.
    PageControl1Change();
}

// The tree mode is written only when a settings file name is known, and the report settings are
// saved either way.
TAprosmOt::~TAprosmOt() {
    if (!Shell().SettingsFileName.empty())
        WriteTreeViewType(Shell().SettingsFileName, treeMode_);
    SaveReportSettings(CurrentReport());
}

void TAprosmOt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events from the window system are spontaneous and skip the refill; only a show the
    // program asks for runs these steps.
    if (event->spontaneous())
        return;
    Memo1->setVisible(CheckBoxLog->isChecked());
    Shell().ReopenModulePath.clear();
    FillTree();
    PageControl1->setCurrentWidget(TabConnection);
    PageControl1Change();
    // std::exchange empties onceShown_ before the action runs, so the action runs once, and any
    // action it sets in turn waits for the next showing.
    if (onceShown_)
        std::exchange(onceShown_, nullptr)();
}

void TAprosmOt::closeEvent(QCloseEvent* event) {
    // Closing is refused while a reading runs, and done() follows the same rule.
    if (reading_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TAprosmOt::done(int result) {
    // A reading pumps events; the window stays open until it has ended.
    if (reading_)
        return;
    // The report's settings and header are stored before the dialog ends.
    LeaveReport();
    QDialog::done(result);
}

void TAprosmOt::PageControl1Change() {
    // The left side holds one page at a time; the other is taken out of the tab bar.
    const bool connection = PageControl1->currentWidget() == TabConnection;
    QWidget* shown = connection ? GrTreeRep : GrOptRep;
    // Returning early avoids clearing and re-adding the page the tab bar already shows.
    if (LeftPages->currentWidget() == shown)
        return;
    // QTabWidget::clear does not delete the pages, so both can be added again later.
    LeftPages->clear();
    LeftPages->addTab(shown, connection ? "Выбор отчета" : "Параметры отчета");
    (connection ? GrOptRep : GrTreeRep)->hide();
}

void TAprosmOt::LeaveReport() {
    const ReportRecords& records = CurrentReport();
    const bool saved = SaveReportSettings(records);
    // Both saves always run, because saved is taken first, and a failure of either gives a single
    // message.
    if (!SaveHeaderOnLeaving(header_, records) || !saved)
        TellWriteFailure();
    // The header is emptied only after it was saved, and the grid is then redrawn from the empty
    // header.
    header_ = SpecialHeader{};
    ShowHeaderGrid();
}

void TAprosmOt::TellWriteFailure() {
    CurrentPrompts().Message(
        "Velorm: Сообщение",
        "Не удалось сохранить настройки отчета в файл " + CurrentReport().RepI.ModuleReportPath,
        PromptIcon::Error);
}

void TAprosmOt::ResetView(bool datesToNow) {
    ReportRecords& records = CurrentReport();
    // LeaveReport runs first, so the outgoing report's settings and header are stored before the
    // view is cleared.
    LeaveReport();
    if (datesToNow)
        SetPickerTimes(Now(), Now());
    ClearTable(table_);
    ShowTable();
    LabelrTitle->clear();
    MemorHeader->clear();
    MemorFooter->clear();
    records.Loaded = false;
    GrOptRep->setEnabled(false);
    {
        // The signals of these four controls are blocked while they are cleared, so their change
        // handlers do not fire for the report being left.
        const QSignalBlocker b1(DirectoryEdit1), b2(Edit4), b3(CheckBox6), b4(CheckBox3);
        DirectoryEdit1->clear();
        Edit4->clear();
        CheckBox6->setChecked(false);
        CheckBox3->setChecked(false);
    }
    ShowHeaderPage(false);
    Edit3->clear();
    Edit2->clear();
    Panel3->hide();
}
