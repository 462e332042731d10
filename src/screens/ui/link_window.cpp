// The link window's frame: the module list with its buttons and menus, the module header, the
// read-mode choice, the flash page and the page "Загрузить очередь задач с диска".
#include "screens/ui/link_window.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

#include "comm/serial/port_list.h"
#include "platform/prompts.h"
#include "shell/program_state.h"
#include "shell/ui/window_fit.h"

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The caption sits above the edit in a column with no margins. The box is parented to parent, so
// Qt owns all three widgets.
LabeledEdit MakeLabeledEdit(QWidget* parent, const QString& label) {
    LabeledEdit e;
    e.Box = new QWidget(parent);
    e.Label = new QLabel(label, e.Box);
    e.Edit = new QLineEdit(e.Box);
    auto* layout = new QVBoxLayout(e.Box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(e.Label);
    layout->addWidget(e.Edit);
    return e;
}

// Item i goes to row i / columns and column i % columns. For example, 5 items in 2 columns fill
// rows 0 to 2, and the last row holds one item. columns must not be zero.
RadioGroup MakeRadioGroup(QWidget* parent, const QString& caption, const QStringList& items,
                          int columns) {
    RadioGroup g;
    g.Box = new QGroupBox(caption, parent);
    auto* layout = new QGridLayout(g.Box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], g.Box);
        layout->addWidget(button, i / columns, i % columns);
        g.Items.push_back(button);
    }
    if (!g.Items.empty())
        g.Items.front()->setChecked(true);
    return g;
}

int RadioGroup::Index() const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i]->isChecked())
            return static_cast<int>(i);
    // -1 when no button is checked.
    return -1;
}

void RadioGroup::SetIndex(int index) const {
    // An out-of-range index leaves the check as it is. Checking one button unchecks the others in
    // the same box, since they are auto-exclusive siblings.
    if (index >= 0 && index < static_cast<int>(Items.size()))
        Items[index]->setChecked(true);
}

TAnastOtch::TAnastOtch(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kWindowCaption);
    resize(1180, 760);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(BuildModuleList());
    PC1 = new QTabWidget(this);
    PC1->setObjectName("PC1");
    PC1->addTab(BuildGeneralPage(), "Общие настройки");
    PC1->addTab(BuildReportsPage(), "Отчеты");
    splitter->addWidget(PC1);
    // Stretch factor 1 gives extra width to the page control, not to the module list.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({330, 850});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    ConnectLinkPage();
    KeyFilters();
    FitWindowToWorkArea(this);
    // Last, so every widget exists before it is filled from the model.
    ShowState();
}

QWidget* TAnastOtch::BuildModuleList() {
    auto* group = new QGroupBox("Список контроллеров и настроенных отчетов", this);
    Vst1 = new QTreeWidget(group);
    Vst1->setObjectName("Vst1");
    Vst1->setHeaderHidden(true);
    Vst1->setContextMenuPolicy(Qt::CustomContextMenu);
    Memo1 = new QPlainTextEdit(group);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->hide();
    auto* split = new QSplitter(Qt::Vertical, group);
    split->addWidget(Vst1);
    split->addWidget(Memo1);

    ButtonAdd = new QPushButton("Добавить", group);
    ButtonAdd->setToolTip("Добавить модуль");
    ButtonCopy = new QPushButton("Копировать", group);
    ButtonCopy->setToolTip("Копировать модуль");
    ButtonDelete = new QPushButton("Удалить модуль", group);
    ButtonDelete->setToolTip("Удалить модуль");
    BitBtn2 = new QToolButton(group);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setText("↶");
    BitBtn2->setToolTip("Восстановить");
    RestoreMenu = new QMenu(BitBtn2);
    BitBtn2->setMenu(RestoreMenu);
    BitBtn2->setPopupMode(QToolButton::InstantPopup);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonAdd);
    buttons->addWidget(ButtonCopy);
    buttons->addWidget(ButtonDelete);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    connect(ButtonAdd, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(ButtonCopy, &QPushButton::clicked, this, [this] { CopyClick(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(Vst1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // currentItemChanged also fires while ShowTree rebuilds the tree and sets the current
        // item. showing_ keeps those signals from counting as a user selection.
        if (!showing_ && item)
            SelectNode(RefOf(item));
    });
    connect(Vst1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QTreeWidgetItem* item = Vst1->itemAt(at);
        if (!item)
            return;
        const ModuleNodeRef ref = RefOf(item);
        // Level-1 nodes get no menu. Level 0 offers deleting the module, and deeper nodes offer
        // deleting the report.
        if (ref.Level() == 1)
            return;
        QMenu menu(this);
        if (ref.Level() == 0) {
            menu.addAction("Удалить модуль", this, [this] { DeleteClick(); });
        } else {
            menu.addAction("Удалить отчет", this, [this, ref] {
                // The action first selects the node. It deletes only if the model then shows that
                // module, because SelectNode can refuse the move.
                SelectNode(ref);
                const ModuleNode* node = model_.List.Node(ref);
                if (node && model_.ShownModule == ref.Module) {
                    // The path and caption are copied out, so the deletion does not depend on the
                    // node staying in place in the list.
                    const S_vst1 report = node->Data;
                    ReportAction([&] { model_.DeleteReportFile(report.Path, report.Caption); });
                }
            });
        }
        menu.exec(Vst1->viewport()->mapToGlobal(at));
    });
    return group;
}

QWidget* TAnastOtch::BuildGeneralPage() {
    auto* page = new QWidget(this);
    LabeledEdit6 = MakeLabeledEdit(page, "Название контроллера");
    LabeledEdit6.Edit->setObjectName("LabeledEdit6");
    LabeledEdit7 = MakeLabeledEdit(page, "Заводской номер");
    LabeledEdit7.Edit->setObjectName("LabeledEdit7");
    LabeledEdit14 = MakeLabeledEdit(page, "Тип модуля  ");
    LabeledEdit14.Edit->setReadOnly(true);
    auto* header = new QHBoxLayout;
    header->addWidget(LabeledEdit6.Box, 2);
    header->addWidget(LabeledEdit7.Box, 1);
    header->addWidget(LabeledEdit14.Box, 2);

    // Buttons are created only for the New set's items. ShowHeader later retitles the group and
    // hides buttons beyond the shown set's item count, so a set with more items than New would
    // show only as many buttons as exist.
    const ReadModeItems items = ReadModeItemsOf(ReadModeSet::New);
    QStringList texts;
    for (const std::string& item : items.Items)
        texts << Q(item);
    RadioGroup1 = MakeRadioGroup(page, Q(items.Caption), texts, items.Columns);
    RadioGroup1.Box->setObjectName("RadioGroup1");
    for (size_t i = 0; i < RadioGroup1.Items.size(); ++i)
        connect(RadioGroup1.Items[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled fires for the button being unchecked as well. Only checking counts, and not
            // while ShowState fills the widgets. Typed edits are taken first, so the mode change
            // does not lose them.
            if (!on || showing_)
                return;
            TakeState();
            model_.ChooseReadMode(static_cast<int>(i));
            ShowState();
        });

    PageControl1 = new QTabWidget(page);
    PageControl1->setObjectName("PageControl1");
    TabLink = BuildLinkPage();
    TabFlash = BuildFlashPage();
    TabFromFile = BuildFromFilePage();
    PageControl1->addTab(TabLink, "Вид связи с контроллером и параметры обмена");
    PageControl1->addTab(TabFlash, "Создать очередь задач на основе информации с Flash-диска");
    PageControl1->addTab(TabFromFile, "Загрузить очередь задач с диска");

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(header);
    layout->addWidget(RadioGroup1.Box);
    layout->addWidget(PageControl1, 1);
    return page;
}

QWidget* TAnastOtch::BuildFromFilePage() {
    auto* page = new QWidget(this);
    auto* label = new QLabel("1) Укажите  файл с очередью задач ", page);
    QueueFileEdit = new QLineEdit(page);
    QueueFileEdit->setObjectName("QueueFileEdit");
    QueueFileButton = new QToolButton(page);
    QueueFileButton->setText("…");
    connect(QueueFileButton, &QToolButton::clicked, this, [this] {
        // The dialog opens in model_.QueueFileDir. Cancelling returns an empty name and leaves the
        // edit unchanged.
        const QString file =
            QFileDialog::getOpenFileName(this, windowTitle(), Q(model_.QueueFileDir),
                                         "Очередь задач (*.tsk);;Прочие файлы (*.*)");
        if (!file.isEmpty())
            QueueFileEdit->setText(file);
    });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(QueueFileEdit, 1);
    fileRow->addWidget(QueueFileButton);
    auto* hint = new QLabel(
        "2) Введите название контроллера и его заводской номер и нажмите кнопку "
        "\"Сохранить\"",
        page);
    hint->setWordWrap(true);
    Label15 = new QLabel(page);
    Label15->setObjectName("Label15");
    Label15->setStyleSheet("color: maroon");
    FromFileSave = new QPushButton("Сохранить", page);
    FromFileSave->setObjectName("FromFileSave");
    connect(FromFileSave, &QPushButton::clicked, this, [this] { FromFileSaveClick(); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label);
    layout->addLayout(fileRow);
    layout->addWidget(hint);
    layout->addWidget(Label15);
    layout->addWidget(FromFileSave, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

void TAnastOtch::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    std::vector<std::string> ports;
    // Serial ports are listed again on every show. The model is activated with them before a
    // pending report page is opened and the state is shown.
    ListSerialPorts(ports, Shell().SettingsFileName, ScanSerialDevices());
    model_.Activate(ports);
    OpenPendingReportPage();
    ShowState();
}

void TAnastOtch::hideEvent(QHideEvent* event) {
    // The report question comes before the module list is dropped. Both trees are cleared, so the
    // next show rebuilds them from scratch.
    model_.AskSaveReport();
    model_.List = ModuleList{};
    model_.Focused = {};
    model_.ShownModule = -1;
    Vst1->clear();
    Vst3->clear();
    QDialog::hideEvent(event);
}

void TAnastOtch::RefillPorts() {
    std::vector<std::string> ports;
    ListSerialPorts(ports, Shell().SettingsFileName, ScanSerialDevices());
    // An empty port list becomes {"COM1"}, so ComPorts is never empty and front() is valid.
    model_.Page.ComPorts = ports.empty() ? std::vector<std::string>{"COM1"} : ports;
    model_.Page.Com = model_.Page.ComPorts.front();
}

// RefOf walks from the item to the root, putting each index in front. For example, the third
// report under the second child of the first module gives {0,1,2}. Levels that are absent stay -1.
ModuleNodeRef TAnastOtch::RefOf(const QTreeWidgetItem* item) const {
    ModuleNodeRef ref;
    std::vector<int> path;
    for (; item; item = item->parent())
        path.insert(path.begin(),
                    item->parent()
                        ? item->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(item))
                        : Vst1->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)));
    ref.Module = path.size() > 0 ? path[0] : -1;
    ref.Child = path.size() > 1 ? path[1] : -1;
    ref.Report = path.size() > 2 ? path[2] : -1;
    return ref;
}

void TAnastOtch::SelectNode(const ModuleNodeRef& ref) {
    // Moving to another node is refused when the report page forbids it. ShowState then puts Qt's
    // current item back on the model's focus.
    if (ref != model_.Focused && !model_.ReportAllowsModuleMove()) {
        ShowState();
        return;
    }
    // Typed edits are taken before the selection changes, so they are not lost.
    TakeState();
    model_.SelectModuleNode(ref, false);
    ShowState();
}

void TAnastOtch::AddClick() {
    TakeState();
    model_.AddModule();
    ShowState();
}

void TAnastOtch::CopyClick() {
    model_.CopyFocusedModule();
    ShowState();
}

void TAnastOtch::DeleteClick() {
    model_.DeleteFocusedModule();
    ShowState();
}

void TAnastOtch::RestoreClick(const std::string& dirName) {
    model_.RestoreDeletedModule(dirName);
    ShowState();
}

void TAnastOtch::ExportClick() {
    model_.ExportQueueFile(Shell().SettingsFileName);
}

void TAnastOtch::SaveChangesClick() {
    TakeState();
    model_.SaveChanges();
    ShowState();
}

void TAnastOtch::CancelClick() {
    model_.CancelChanges();
    ShowState();
}

void TAnastOtch::FromFileSaveClick() {
    TakeState();
    model_.AcceptDamagedQueue = false;
    // The first attempt refuses a damaged queue. Only when the model reports the damaged state,
    // and the user confirms the message in Label15, is the file read again with the damage
    // accepted.
    if (model_.ModuleFromQueueFile(true) == LinkWindowModel::kDamagedQueueState &&
        CurrentPrompts().Confirm("Velorm", model_.Label15 + "\rПродолжить ?")) {
        model_.AcceptDamagedQueue = true;
        model_.ModuleFromQueueFile(true);
    }
    ShowState();
}

// TakeState must run before model actions that read the edits. ShowState overwrites every edit
// from the model.
void TAnastOtch::TakeState() {
    model_.ControllerName = LabeledEdit6.Edit->text().toStdString();
    model_.FactoryNumber = LabeledEdit7.Edit->text().toStdString();
    model_.FlashDir = FlashDirEdit->text().toStdString();
    model_.QueueFile = QueueFileEdit->text().toStdString();
    TakePage();
}

void TAnastOtch::ShowState() {
    // showing_ brackets the fill, so signals raised by setting widgets are ignored. ShowFocus runs
    // afterwards, outside that bracket.
    showing_ = true;
    ShowTree();
    ShowHeader();
    ShowPage();
    ShowFlashPage();
    ShowReportsPage();
    showing_ = false;
    ShowFocus();
}

void TAnastOtch::ShowTree() {
    // The tree is rebuilt completely. The focused item is found by comparing model_.Focused with
    // each node's {module, child, report} position, and deeper nodes are checked before their
    // parent.
    Vst1->clear();
    QTreeWidgetItem* focused = nullptr;
    const ModuleNodeRef& f = model_.Focused;
    for (size_t m = 0; m < model_.List.Nodes.size(); ++m) {
        const ModuleNode& module = model_.List.Nodes[m];
        auto* top = new QTreeWidgetItem(Vst1, {Q(module.Data.Caption)});
        for (size_t c = 0; c < module.Children.size(); ++c) {
            auto* child = new QTreeWidgetItem(top, {Q(module.Children[c].Data.Caption)});
            for (size_t r = 0; r < module.Children[c].Children.size(); ++r) {
                auto* report =
                    new QTreeWidgetItem(child, {Q(module.Children[c].Children[r].Data.Caption)});
                if (f == ModuleNodeRef{int(m), int(c), int(r)})
                    focused = report;
            }
            if (f == ModuleNodeRef{int(m), int(c)})
                focused = child;
        }
        if (f == ModuleNodeRef{int(m)})
            focused = top;
    }
    if (focused) {
        // Every ancestor is expanded, so the focused item is visible. setCurrentItem's signal is
        // ignored because showing_ is set.
        for (QTreeWidgetItem* i = focused; i; i = i->parent())
            i->setExpanded(true);
        Vst1->setCurrentItem(focused);
        Vst1->scrollToItem(focused);
    }
    RestoreMenu->clear();
    for (const DeletedModule& item : model_.RestoreMenu)
        RestoreMenu->addAction(Q(item.Caption.empty() ? item.DirName : item.Caption), this,
                               [this, dir = item.DirName] { RestoreClick(dir); });
    BitBtn2->setEnabled(!model_.RestoreMenu.empty());
    ButtonCopy->setVisible(model_.ModuleButtonsShown);
    ButtonDelete->setVisible(model_.ModuleButtonsShown);

    ShowFormsTree();
}

void TAnastOtch::ShowHeader() {
    LabeledEdit6.Edit->setText(Q(model_.ControllerName));
    LabeledEdit7.Edit->setText(Q(model_.FactoryNumber));
    LabeledEdit14.Edit->setText(Q(model_.TypeText));
    RadioGroup1.Box->setTitle(Q(model_.Modes.Caption));
    for (size_t i = 0; i < RadioGroup1.Items.size(); ++i)
        RadioGroup1.Items[i]->setVisible(i < model_.Modes.Items.size());
    RadioGroup1.SetIndex(model_.Mode);
    const bool isNew = model_.ModeSet == ReadModeSet::New;
    // A new module shows the page of its choice; an existing one the link or flash page.
    const int page = isNew ? model_.Mode : model_.Mode == rmRecorder ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        PageControl1->setTabVisible(i, i == page);
    PageControl1->setCurrentIndex(page);
    PC1->setTabEnabled(1, model_.ReportsPageAvailable);
    // The Reports tab is made current only when it is both requested and available.
    PC1->setCurrentIndex(model_.Page1 == WindowPage::Reports && model_.ReportsPageAvailable ? 1
                                                                                            : 0);
    Button11->setText(isNew ? kConnectCaption : kSaveChangesCaption);
    Button16->setVisible(!isNew && !model_.Reading);
    BitBtn1->setEnabled(!isNew);
    FlashDirEdit->setText(Q(model_.FlashDir));
    Label16->setText(Q(model_.Label16));
    Label15->setText(Q(model_.Label15));
    QueueFileEdit->setText(Q(model_.QueueFile));
}

void TAnastOtch::ShowFocus() {
    QWidget* target = nullptr;
    switch (model_.Focus) {
        case LinkField::ControllerName:
            target = LabeledEdit6.Edit;
            break;
        case LinkField::FactoryNumber:
            target = LabeledEdit7.Edit;
            break;
        case LinkField::NetworkNumber:
            target = LabeledEdit9.Edit;
            break;
        case LinkField::ComPort:
            target = ComboBox5;
            break;
        case LinkField::CanNumber:
            target = CanNumber.Edit;
            break;
        case LinkField::AdapterNumber:
            target = LabeledEdit11.Edit;
            break;
        case LinkField::Phone:
            target = LabeledEdit12.Edit;
            break;
        case LinkField::Octet1:
        case LinkField::Octet2:
        case LinkField::Octet3:
        case LinkField::Octet4:
            // Octet1 to Octet4 map to Octets[0] to Octets[3] by their distance from Octet1.
            target = Octets[static_cast<int>(model_.Focus) - static_cast<int>(LinkField::Octet1)];
            break;
        case LinkField::Port:
            target = LabeledEdit2.Edit;
            break;
        case LinkField::IpNetworkNumber:
            target = LabeledEdit13.Edit;
            break;
        case LinkField::IpAdapter:
            target = LabeledEdit15.Edit;
            break;
        case LinkField::FlashDir:
            target = FlashDirEdit;
            break;
        case LinkField::QueueFile:
            target = QueueFileEdit;
            break;
        case LinkField::None:
            break;
    }
    // The request is cleared, so focus moves only once for each request.
    model_.Focus = LinkField::None;
    if (target)
        target->setFocus();
}
