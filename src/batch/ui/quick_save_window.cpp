// The window that saves the reports of many modules in one run.
#include "batch/ui/quick_save_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QShowEvent>
#include <QVBoxLayout>

#include "batch/quick_save/quick_save_folder.h"
#include "model/ui/path_edit.h"
#include "output/table/result_codes.h"
#include "output/ui/period_pickers.h"
#include "platform/event_pump.h"
#include "platform/prompts.h"
#include "reports/report_records.h"
#include "shell/program_state.h"

namespace {

// Each tree item keeps a raw pointer to its QuickSaveNode under this role; RepVSTClick reads it
// back.
constexpr int kNodeRole = Qt::UserRole;

// The node pictures: a green tick for a written file, a red cross for a failure.
QIcon StatusIcon(bool done) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(done ? QColor(0, 140, 0) : QColor(190, 0, 0), 2.5));
    if (done) {
        painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    } else {
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return QIcon(pixmap);
}

}  // namespace

TAfastOt::TAfastOt(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Velorm - Быстрое сохранение отчетов");
    resize(900, 560);

    RepVST = new QTreeWidget(this);
    RepVST->setObjectName("RepVST");
    RepVST->setColumnCount(2);
    RepVST->setHeaderLabels({"Наименование", "Статус"});
    RepVST->setColumnWidth(0, 250);
    RepVST->setColumnWidth(1, 240);
    connect(RepVST, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { RepVSTClick(item); });

    DirectoryEdit1 = new PathEdit(PathEdit::Directory, "", this);
    DirectoryEdit1->setObjectName("DirectoryEdit1");

    // Each radio calls RadioButtClick with its kind.
    const KindRadios kinds = MakeKindRadios(this, [this](int kind) { RadioButtClick(kind); });
    RadioBTypeH = kinds.Radio[kReportHourly];
    RadioBTypeH->setObjectName("RadioBTypeH");
    RadioBTypeD = kinds.Radio[kReportDaily];
    RadioBTypeD->setObjectName("RadioBTypeD");
    RadioBTypeM = kinds.Radio[kReportMonthly];
    RadioBTypeM->setObjectName("RadioBTypeM");
    RadioBTypeH->setChecked(true);

    // The copy button calls SpeedButton18Click, which sets the start to the end time.
    const PeriodBox period = MakePeriodBox(this, [this] { SpeedButton18Click(); });
    Label13 = period.Hint;
    Label13->setObjectName("Label13");
    DateTimePicker1 = period.Start;
    DateTimePicker1->setObjectName("DateTimePicker1");
    DateTimePicker2 = period.End;
    DateTimePicker2->setObjectName("DateTimePicker2");
    SpeedButton18 = period.Copy;
    SpeedButton18->setObjectName("SpeedButton18");

    Button1 = new QPushButton("Сохранить", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Остановить", this);
    Button2->setObjectName("Button2");
    // Stop stays disabled until a run reports Started.
    Button2->setEnabled(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->hide();
    Label4 = new QLabel(this);
    Label4->setObjectName("Label4");
    Label4->setWordWrap(true);

    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel("Папка для сохранения:", this));
    side->addWidget(DirectoryEdit1);
    side->addWidget(kinds.Group);
    side->addWidget(period.Group);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    side->addLayout(buttons);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(RepVST, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Label4);

    // This matches the checked hourly radio, so kind_ and the period pickers agree before the
    // first show.
    RadioButtClick(kReportHourly);
}

void TAfastOt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // FormShow resets the period to now, rebuilds the tree and restores the folder before any
    // once-action runs.
    FormShow();
    if (onceShown_)
        std::exchange(onceShown_, nullptr)();
}

void TAfastOt::closeEvent(QCloseEvent* event) {
    // Closing is refused while a run is going on.
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TAfastOt::done(int result) {
    // Accept and reject end here too, so the window cannot be dismissed during a run; FormClose
    // stores the folder only when the dialog really finishes.
    if (running_)
        return;  // the run ends first; "Остановить" stops it
    FormClose();
    QDialog::done(result);
}

void TAfastOt::FormShow() {
    const QDateTime now = ToQDateTime(Now());
    DateTimePicker1->setDateTime(now);
    DateTimePicker2->setDateTime(now);
    // kind_ survives between shows, so the kind chosen last time is kept and its period format
    // applied again.
    RadioButtClick(kind_);
    // The tree is rebuilt on every show, so ticks come from what ::FillTree returns, not from the
    // previous show.
    FillTree();
    SetStatusLine("");
    DirectoryEdit1->SetPath(Shell().QuickSaveDir);
}

void TAfastOt::FormClose() {
    StoreQuickSaveDir(Shell().SettingsFileName, DirectoryEdit1->Path());
}

void TAfastOt::RadioButtClick(int kind) {
    kind_ = kind;
    ShowPeriodKind(Label13, DateTimePicker1, DateTimePicker2, kind);
}

void TAfastOt::SpeedButton18Click() {
    DateTimePicker1->setDateTime(DateTimePicker2->dateTime());
}

void TAfastOt::FillTree() {
    RepVST->clear();
    items_.clear();
    // The :: calls the free function, not this member. items_ and the item data point into tree_,
    // so both are cleared above before tree_ is replaced.
    tree_ = ::FillTree(Shell().ModulesDir, Shell().ReportsDir);
    // add takes itself as a parameter so the generic lambda can recurse into children.
    const auto add = [this](auto& self, QuickSaveNode& node, QTreeWidgetItem* item) -> void {
        item->setText(0, QString::fromStdString(node.Data.Name));
        item->setToolTip(0, item->text(0));
        item->setData(0, kNodeRole, QVariant::fromValue(static_cast<void*>(&node)));
        items_[&node] = item;
        // Only report nodes get a check box; RepVSTClick ignores clicks on every other level.
        if (node.Level == qlReport)
            item->setCheckState(0, node.Data.Checked ? Qt::Checked : Qt::Unchecked);
        for (QuickSaveNode& child : node.Children)
            self(self, child, new QTreeWidgetItem(item));
    };
    for (QuickSaveNode& link : tree_)
        add(add, link, new QTreeWidgetItem(RepVST));
    RepVST->expandAll();
    // Long module names are seen whole; the column can still be narrowed or widened.
    RepVST->resizeColumnToContents(0);
}

QTreeWidgetItem* TAfastOt::ItemOf(const QuickSaveNode& node) const {
    const auto it = items_.find(&node);
    // Null for a node that is not in the current tree_.
    return it == items_.end() ? nullptr : it->second;
}

void TAfastOt::RepVSTClick(QTreeWidgetItem* item) {
    auto* node = static_cast<QuickSaveNode*>(item->data(0, kNodeRole).value<void*>());
    // Ticks cannot change during a run, while RunQuickSave walks the tree.
    if (running_ || !node || node->Level != qlReport)
        return;
    node->Data.Checked = !node->Data.Checked;
    item->setCheckState(0, node->Data.Checked ? Qt::Checked : Qt::Unchecked);
}

void TAfastOt::TickAll() {
    for (QuickSaveNode* report : ReportNodes(tree_)) {
        report->Data.Checked = true;
        if (QTreeWidgetItem* item = ItemOf(*report))
            item->setCheckState(0, Qt::Checked);
    }
}

void TAfastOt::ShowStatus(const QuickSaveNode& report) {
    QTreeWidgetItem* item = ItemOf(report);
    if (!item)
        return;
    const int code = report.Data.Status;
    item->setText(1, QString::fromStdString(StatusText(report.Data)));
    // A report has failed when it has error text or a status code from 1 to 15. rrSuccess gets a
    // tick; any other code with no error text clears the picture.
    const bool failed = !report.Data.Error.empty() || (code >= 1 && code <= 15);
    if (code == rrSuccess)
        item->setIcon(1, StatusIcon(true));
    else if (failed)
        item->setIcon(1, StatusIcon(false));
    else
        item->setIcon(1, QIcon());
}

void TAfastOt::SetStatusLine(const std::string& text) {
    Label4->setText(QString::fromStdString(text));
}

void TAfastOt::Button1Click() {
    QuickSaveRequest request;
    request.Kind = kind_;
    request.Start = PickerTime(DateTimePicker1);
    request.End = PickerTime(DateTimePicker2);
    request.Folder = DirectoryEdit1->Path();
    // The port map is reread from the settings file on every run.
    request.Ports = ReadComPortMap(Shell().SettingsFileName);
    QuickSaveEvents events;
    // Pumping events here repaints the status line and delivers clicks on "Остановить" while the
    // run is going on.
    events.Status = [this](const std::string& text) {
        SetStatusLine(text);
        ProcessEvents();
    };
    events.Started = [this](int count) {
        // running_ is set only once the run announces its count; a refused run leaves it false.
        running_ = true;
        ProgressBar1->setRange(0, count);
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        Button1->setEnabled(false);
        Button2->setEnabled(true);
    };
    events.ReportDone = [this](const ReportPlace& place, int done) {
        ShowStatus(*place.Report);
        ProgressBar1->setValue(done);
    };
    // Every report's status is reset and redrawn first, so results of the previous run do not
    // linger.
    for (QuickSaveNode* report : ReportNodes(tree_)) {
        report->Data.Status = 0;
        ShowStatus(*report);
    }
    const QuickSaveOutcome outcome = RunQuickSave(tree_, request, events, CurrentPrompts());
    // Reached whether the run finished, was stopped or was refused.
    running_ = false;
    ProgressBar1->hide();
    Button1->setEnabled(true);
    Button2->setEnabled(false);
    // A run refused for lack of a folder puts focus on the folder box.
    if (outcome.Refusal == qrNoFolder)
        DirectoryEdit1->Edit()->setFocus();
}

void TAfastOt::Button2Click() {
    // This is reached through the event pumping inside RunQuickSave, which is still running;
    // Button2 is enabled only during a run.
    StopQuickSave();
}
