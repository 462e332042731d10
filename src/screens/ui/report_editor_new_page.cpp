// The report form editor's page "Новый отчет": a form of one's own or forms from the report
// library.
#include <QApplication>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "screens/ui/report_editor_window.h"

namespace {

// The index path of a library item from the top level down.
std::vector<int> PathOf(const QTreeWidgetItem* item) {
    // PathOf walks from the item up to the top, inserting each index at the front. For example,
    // the third child of the second top-level item gives {1, 2}.
    std::vector<int> path;
    for (; item; item = item->parent()) {
        const QTreeWidgetItem* parent = item->parent();
        path.insert(path.begin(), parent ? parent->indexOfChild(const_cast<QTreeWidgetItem*>(item))
                                         : item->treeWidget()->indexOfTopLevelItem(
                                               const_cast<QTreeWidgetItem*>(item)));
    }
    return path;
}

// AddLibraryNodes builds the tree recursively from core_'s nodes. Only leaves get a check box.
// Each item's expansion is taken from its node after its children are added.
void AddLibraryNodes(QTreeWidgetItem* parent, QTreeWidget* tree,
                     const std::vector<LibraryNode>& nodes) {
    for (const LibraryNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, QString::fromStdString(n.Data.Name));
        if (n.IsLeaf()) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, n.Checked ? Qt::Checked : Qt::Unchecked);
        }
        AddLibraryNodes(item, tree, n.Children);
        item->setExpanded(n.Expanded);
    }
}

}  // namespace

QWidget* TAredaktorOt::BuildNewPage() {
    auto* page = new QWidget(this);
    RadioOwn = new QRadioButton("Создать свой отчет", page);
    RadioStandard = new QRadioButton("Выбрать из стандартных отчетов", page);
    // A right click on this button emits customContextMenuRequested instead of showing a menu. The
    // Ctrl check below uses that signal.
    RadioStandard->setContextMenuPolicy(Qt::CustomContextMenu);
    GroupLibrary = new QGroupBox("Список готовых отчетов", page);
    VSTRepLib = new QTreeWidget(GroupLibrary);
    VSTRepLib->setHeaderHidden(true);
    // Presses on the library go to eventFilter, which calls LibraryClicked and swallows the press.
    VSTRepLib->viewport()->installEventFilter(this);
    LabelAdd = new QLabel("Добавить:", GroupLibrary);
    RadioReportOnly = new QRadioButton("Только отчет", GroupLibrary);
    RadioWithModule = new QRadioButton("Отчет и модуль", GroupLibrary);
    ButtonCreate = new QPushButton("Создать", page);

    connect(RadioOwn, &QRadioButton::clicked, this,
            [this] { Act([this] { core_->ChooseOwnReport(true); }); });
    connect(RadioStandard, &QRadioButton::clicked, this,
            [this] { Act([this] { core_->ChooseOwnReport(false); }); });
    // The maintenance command: Ctrl with a right click writes the library index anew.
    connect(RadioStandard, &QWidget::customContextMenuRequested, this, [this] {
        if (QApplication::keyboardModifiers() & Qt::ControlModifier)
            Act([this] { core_->RebuildLibraryIndexNow(); });
    });
    // SetWithModule is not wrapped in Act, so no Refresh follows; the clicked radio button already
    // shows the choice.
    connect(RadioReportOnly, &QRadioButton::clicked, this, [this] { core_->SetWithModule(false); });
    connect(RadioWithModule, &QRadioButton::clicked, this, [this] { core_->SetWithModule(true); });
    connect(ButtonCreate, &QPushButton::clicked, this,
            [this] { Act([this] { core_->Create(); }); });

    auto* addRow = new QHBoxLayout;
    addRow->addWidget(LabelAdd);
    addRow->addWidget(RadioReportOnly);
    addRow->addWidget(RadioWithModule);
    addRow->addStretch(1);
    auto* groupLayout = new QVBoxLayout(GroupLibrary);
    groupLayout->addWidget(VSTRepLib, 1);
    groupLayout->addLayout(addRow);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(RadioOwn);
    layout->addWidget(RadioStandard);
    layout->addWidget(GroupLibrary, 1);
    layout->addWidget(ButtonCreate, 0, Qt::AlignLeft);
    return page;
}

// The path is taken now, while the item exists. It is captured by value because the following
// Refresh clears VSTRepLib and deletes its items.
void TAredaktorOt::LibraryClicked(QTreeWidgetItem* item) {
    const std::vector<int> path = PathOf(item);
    Later([this, path] { core_->ClickLibraryNode(path); });
}

// FillLibraryTree rebuilds the library tree and sets the radio buttons and enabled states from
// core_.
void TAredaktorOt::FillLibraryTree() {
    const QSignalBlocker block(VSTRepLib);
    VSTRepLib->clear();
    AddLibraryNodes(nullptr, VSTRepLib, core_->Library());
    const bool own = core_->OwnReportChosen();
    for (QRadioButton* r : {RadioOwn, RadioStandard, RadioReportOnly, RadioWithModule})
        r->blockSignals(true);
    RadioOwn->setChecked(own);
    RadioStandard->setChecked(!own);
    RadioStandard->setEnabled(core_->StandardChoiceEnabled());
    RadioWithModule->setChecked(core_->WithModule());
    RadioReportOnly->setChecked(!core_->WithModule());
    for (QRadioButton* r : {RadioOwn, RadioStandard, RadioReportOnly, RadioWithModule})
        r->blockSignals(false);
    GroupLibrary->setEnabled(core_->LibraryEnabled());
    ButtonCreate->setEnabled(core_->CreateEnabled());
}
