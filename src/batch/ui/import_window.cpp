// The window that imports report files of the older format.
#include "batch/ui/import_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "batch/import/import_run.h"
#include "model/ui/path_edit.h"
#include "platform/event_pump.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "shell/program_state.h"

namespace {

constexpr int kColumnWidth = 110;
// The third column, "Статус"; ShowEntry writes each entry's status text and picture into it.
constexpr int kStatusColumn = 2;

// A status picture: a filled circle with a tick (done) or a cross (failed).
QIcon StatusPicture(bool done) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Green for done and red for failed; the pen is switched to white only after the circle is
    // filled, so the tick or cross is drawn over it.
    p.setBrush(done ? QColor(0x2E, 0x9E, 0x44) : QColor(0xC6, 0x28, 0x28));
    p.drawEllipse(1, 1, 14, 14);
    p.setPen(QPen(Qt::white, 2));
    if (done) {
        p.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 5)}));
    } else {
        p.drawLine(5, 5, 11, 11);
        p.drawLine(11, 5, 5, 11);
    }
    return QIcon(pixmap);
}

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

TAimportOt::TAimportOt(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Velorm - Импорт старых отчетов");
    // Both pictures are made once here, and ShowEntry reuses them for every row: index 0 is done,
    // index 1 is failed.
    TreeImage1[0] = StatusPicture(true);
    TreeImage1[1] = StatusPicture(false);

    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel("Выберите каталог с файлами отчета (.rpt):", this);
    Label1->setObjectName("Label1");
    DirectoryEdit1 = new PathEdit(PathEdit::Directory, "", this);
    DirectoryEdit1->setObjectName("DirectoryEdit1");
    CheckBox1 = new QCheckBox("Искать во вложенных каталогах", this);
    CheckBox1->setObjectName("CheckBox1");
    Label2 = new QLabel("Выделите отчеты для импорта:", this);
    Label2->setObjectName("Label2");

    VSTO = new QTreeWidget(this);
    VSTO->setObjectName("VSTO");
    VSTO->setColumnCount(3);
    VSTO->setHeaderLabels({"Имя файла", "Название отчета", "Статус"});
    VSTO->setRootIsDecorated(false);
    VSTO->setUniformRowHeights(true);
    for (int c = 0; c < 3; ++c)
        VSTO->setColumnWidth(c, kColumnWidth);
    VSTO->header()->setStretchLastSection(false);

    Label3 = new QLabel("Для модуля:", this);
    Label3->setObjectName("Label3");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(false);
    Button1 = new QPushButton("Выполнить", this);
    Button1->setObjectName("Button1");

    layout->addWidget(Label1);
    layout->addWidget(DirectoryEdit1);
    layout->addWidget(CheckBox1);
    layout->addWidget(Label2);
    // Stretch factor 1 gives the list all the extra height when the window grows.
    layout->addWidget(VSTO, 1);
    layout->addWidget(Label3);
    layout->addWidget(ComboBox1);
    layout->addWidget(Button1, 0, Qt::AlignRight);

    // Both the directory text and the subdirectory check box lead to DirectoryEdit1Change, so
    // toggling the box relists the same directory with or without its subdirectories.
    connect(DirectoryEdit1, &PathEdit::textChanged, this, &TAimportOt::DirectoryEdit1Change);
    connect(CheckBox1, &QCheckBox::toggled, this, &TAimportOt::DirectoryEdit1Change);
    connect(VSTO, &QTreeWidget::itemClicked, this, &TAimportOt::VSTOClick);
    connect(Button1, &QPushButton::clicked, this, &TAimportOt::Button1Click);

    resize(344, 372);
}

void TAimportOt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows, which the window system sends, return here, so centring, reloading the
    // modules and the once-action happen only on shows the program asks for.
    if (event->spontaneous())
        return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormActivate();
    if (onceShown_)
        std::exchange(onceShown_, nullptr)();
}

void TAimportOt::closeEvent(QCloseEvent* event) {
    // The module list is dropped on close; the next show reloads it through FormActivate.
    modules_.clear();
    QDialog::closeEvent(event);
}

void TAimportOt::FormActivate() {
    // The modules directory is reread on every show, and the combo is rebuilt from the fresh list.
    modules_ = ListImportModules(Shell().ModulesDir);
    ComboBox1->clear();
    for (const std::string& item : ImportModuleChoices(modules_))
        ComboBox1->addItem(Text(item));
    ComboBox1->setCurrentIndex(0);
}

void TAimportOt::DirectoryEdit1Change() {
    const std::string dir = Trim(DirectoryEdit1->Path());
    // An empty or nonexistent path leaves entries_ and the list as they were, so a half-typed path
    // does not clear them.
    if (dir.empty() || !DirectoryExists(dir))
        return;
    // entries_ is replaced whole, so the ticks and statuses of the former list are lost.
    entries_ = ListOldReports(dir, CheckBox1->isChecked());
    FillList();
}

void TAimportOt::FillList() {
    VSTO->clear();
    // Row i of the tree stands for entries_[i]; ShowEntry, VSTOClick and the RunImport callback
    // all rely on this.
    for (size_t i = 0; i < entries_.size(); ++i) {
        auto* item = new QTreeWidgetItem(VSTO);
        item->setToolTip(0, Text(entries_[i].Path));
        ShowEntry(i);
    }
    // File names and titles are seen whole where the list is wide enough; each keeps to its share
    // of the width so the status column stays in view (the whole text is in the tool tip), and
    // the columns can still be narrowed or widened.
    const int share = std::max(kColumnWidth, (VSTO->viewport()->width() - kColumnWidth) / 2);
    for (int c = 0; c < 2; ++c) {
        VSTO->resizeColumnToContents(c);
        VSTO->setColumnWidth(c, std::min(VSTO->columnWidth(c), share));
    }
}

void TAimportOt::ShowEntry(size_t index) {
    QTreeWidgetItem* item = VSTO->topLevelItem(static_cast<int>(index));
    // topLevelItem gives null for an index past the last row.
    if (!item)
        return;
    const ImportEntry& e = entries_[index];
    item->setText(0, Text(ExtractFileName(e.Path)));
    // The check box is always set from entries_, never read back from the item.
    item->setCheckState(0, e.Checked ? Qt::Checked : Qt::Unchecked);
    item->setText(1, Text(e.Title));
    item->setToolTip(1, Text(e.Title));
    item->setText(kStatusColumn, Text(ImportStatusText(e.Status)));
    item->setIcon(kStatusColumn, e.Status == kImportDone     ? TreeImage1[0]
                                 : e.Status == kImportFailed ? TreeImage1[1]
                                                             : QIcon());
}

// The row is redrawn from the flipped entry, so its check box matches entries_ whatever Qt did on
// the click.
void TAimportOt::VSTOClick(QTreeWidgetItem* item) {
    const int index = VSTO->indexOfTopLevelItem(item);
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return;
    entries_[index].Checked = !entries_[index].Checked;
    ShowEntry(static_cast<size_t>(index));
    VSTO->setCurrentItem(item);
}

void TAimportOt::Button1Click() {
    const ImportModule* module = ChosenImportModule(modules_, ComboBox1->currentIndex());
    // The button stays disabled during the run, since ProcessEvents in the callback delivers
    // clicks that could otherwise start a second run.
    Button1->setEnabled(false);
    // Each entry is redrawn as RunImport reports it, and events are pumped so the list repaints
    // during the run.
    const int imported = RunImport(entries_, Shell().ReportsDir, module, [this](size_t index) {
        ShowEntry(index);
        ProcessEvents();
    });
    Button1->setEnabled(true);
    CurrentPrompts().Message("Velorm", ImportClosingMessage(imported));
}
