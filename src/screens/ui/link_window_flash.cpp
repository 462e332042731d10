// The link window's flash page: the source choice, the removable drives, the modules found and
// the damaged files, "Сохранить" and "Перезагрузить оч. задач с Flash".
#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/files.h"
#include "platform/prompts.h"
#include "screens/ui/link_window.h"
#include "shell/ui/elided_label.h"

namespace {
// Converts a standard string to a QString, reading its bytes as UTF-8.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
}  // namespace

// Builds the flash page. It holds the source pair, a group with the drive list and its refresh
// button, the directory edit with its browse button, the tree of found modules, the damaged-file
// memo, the progress bar and the three buttons. The handlers only write into the model and then
// call ShowState. The controls therefore keep no state of their own, and ShowFlashPage decides
// afterwards which of them are visible.
QWidget* TAnastOtch::BuildFlashPage() {
    auto* page = new QWidget(this);
    RadioButton1 = new QRadioButton("Данные с USB-flash", page);
    RadioButton2 = new QRadioButton("Данные с жесткого диска", page);
    // USB starts checked, but ShowFlashPage sets both buttons again from model_.FlashSource.
    RadioButton1->setChecked(true);
    auto* sources = new QHBoxLayout;
    sources->addWidget(RadioButton1);
    sources->addWidget(RadioButton2);
    sources->addStretch();

    auto* group = new QGroupBox(page);
    group->setObjectName("GroupBox7");
    FlashCaption = new QLabel(group);
    ComboBox8 = new QComboBox(group);
    ComboBox8->setObjectName("ComboBox8");
    SpeedButton1 = new QToolButton(group);
    SpeedButton1->setText("⟳");
    SpeedButton1->setToolTip("Обновить список устройств");
    FlashDirEdit = new QLineEdit(group);
    FlashDirEdit->setObjectName("DirectoryEdit2");
    auto* row = new QHBoxLayout;
    row->addWidget(ComboBox8, 1);
    row->addWidget(SpeedButton1);
    row->addWidget(FlashDirEdit, 1);
    FlashDirBrowse = new QToolButton(group);
    FlashDirBrowse->setObjectName("FlashDirBrowse");
    FlashDirBrowse->setText("…");
    FlashDirBrowse->setToolTip("Выбрать каталог");
    row->addWidget(FlashDirBrowse);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(FlashCaption);
    groupLayout->addLayout(row);

    Vst2 = new QTreeWidget(page);
    Vst2->setObjectName("Vst2");
    Vst2->setHeaderLabels({"Заводской №", "Тип модуля"});
    Vst2->setRootIsDecorated(false);
    MemoErrLabel = new QLabel("Поврежденные файлы:", page);
    MemoErr = new QPlainTextEdit(page);
    MemoErr->setObjectName("MemoErr");
    MemoErr->setReadOnly(true);
    MemoErr->setMaximumHeight(90);
    Label12 = new QLabel("Выберите модуль из списка и нажмите кнопку \"Сохранить\"", page);
    ProgressBar2 = new QProgressBar(page);
    ProgressBar2->setObjectName("ProgressBar2");
    ProgressBar2->setTextVisible(false);
    // Shown only while FlashDirChosen runs a scan.
    ProgressBar2->hide();
    Label16 = new ElidedLabel(page);
    Label16->setObjectName("Label16");
    Button13 = new QPushButton("Сохранить", page);
    Button13->setObjectName("Button13");
    Button14 = new QPushButton("Отменить", page);
    Button15 = new QPushButton("Перезагрузить оч. задач с Flash", page);
    Button15->setObjectName("Button15");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button13);
    buttons->addWidget(Button14);
    buttons->addWidget(Button15);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(sources);
    layout->addWidget(group);
    layout->addWidget(Vst2, 1);
    layout->addWidget(MemoErrLabel);
    layout->addWidget(MemoErr);
    layout->addWidget(Label12);
    layout->addWidget(ProgressBar2);
    layout->addWidget(Label16);
    layout->addLayout(buttons);
    // Without the module list (an existing module) the rest stays together at the top.
    layout->addStretch();

    // The sources are 0 for USB and 1 for disk, matching the test FlashSource == 0 in
    // ShowFlashPage.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] {
        model_.ChooseFlashSource(0);
        ShowState();
    });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] {
        model_.ChooseFlashSource(1);
        ShowState();
    });
    // After the list is refreshed, the drive already chosen is chosen again so the model applies
    // it against the new list. If that drive is gone, ShowFlashPage leaves the combo at index -1.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        model_.RefreshFlashDrives();
        model_.ChooseFlashDrive(model_.FlashDrive);
        ShowState();
    });
    // The index is checked against FlashDrives, the list the combo items are rebuilt from, before
    // it is used to pick a drive.
    connect(ComboBox8, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(model_.FlashDrives.size())) {
            model_.ChooseFlashDrive(model_.FlashDrives[static_cast<size_t>(index)]);
            ShowState();
        }
    });
    connect(FlashDirEdit, &QLineEdit::editingFinished, this, [this] { FlashDirChosen(); });
    // A cancelled dialog gives an empty optional and leaves the edit as it was. A chosen folder
    // goes through FlashDirChosen, the same path as a typed one.
    connect(FlashDirBrowse, &QToolButton::clicked, this, [this] {
        const auto chosen =
            CurrentPrompts().ChooseDirectory("Выбор каталога", FlashDirEdit->text().toStdString());
        if (!chosen)
            return;
        FlashDirEdit->setText(Q(*chosen));
        FlashDirChosen();
    });
    // Ignored while showing_ is set, so clearing and refilling Vst2 from the model cannot
    // overwrite the model's selection. No current item stores -1.
    connect(Vst2, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!showing_)
            model_.FlashSelected = item ? Vst2->indexOfTopLevelItem(item) : -1;
    });
    connect(Button13, &QPushButton::clicked, this, [this] { FlashSaveClick(); });
    connect(Button14, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(Button15, &QPushButton::clicked, this, [this] { FlashRebuildClick(); });
    model_.RefreshFlashDrives();
    return page;
}

// For a new module (ModeSet New), the source choice is offered: USB shows the drive combo and
// refresh button, disk shows the directory edit and browse button. For an existing module, only
// the directory edit and browse button are shown, under a fixed caption. The module list, damaged
// files and hint are hidden, and "Отменить" and "Перезагрузить" are shown instead. For example,
// isNew false and usb true hide ComboBox8 but show FlashDirEdit.
void TAnastOtch::ShowFlashPage() {
    const bool isNew = model_.ModeSet == ReadModeSet::New;
    const bool usb = model_.FlashSource == 0;
    RadioButton1->setVisible(isNew);
    RadioButton2->setVisible(isNew);
    RadioButton1->setChecked(usb);
    RadioButton2->setChecked(!usb);
    FlashCaption->setText(Q(isNew ? model_.FlashCaption : "Путь к каталогу с данными"));
    ComboBox8->setVisible(isNew && usb);
    SpeedButton1->setVisible(isNew && usb);
    FlashDirEdit->setVisible(!isNew || !usb);
    FlashDirBrowse->setVisible(!isNew || !usb);
    ComboBox8->clear();
    for (const std::string& drive : model_.FlashDrives)
        ComboBox8->addItem(Q(drive));
    // The chosen drive's position in FlashDrives becomes the combo index. A drive missing from the
    // list gives -1, which shows no current item.
    const auto chosen =
        std::find(model_.FlashDrives.begin(), model_.FlashDrives.end(), model_.FlashDrive);
    ComboBox8->setCurrentIndex(chosen == model_.FlashDrives.end()
                                   ? -1
                                   : static_cast<int>(chosen - model_.FlashDrives.begin()));
    Vst2->clear();
    for (const FlashModule& m : model_.FlashModules)
        new QTreeWidgetItem(Vst2, {Q(m.Name), Q(m.TypeText)});
    // The selection is restored only when it lies inside the rebuilt tree. A value of -1 or an
    // index past the end leaves no current item.
    if (model_.FlashSelected >= 0 && model_.FlashSelected < Vst2->topLevelItemCount())
        Vst2->setCurrentItem(Vst2->topLevelItem(model_.FlashSelected));
    MemoErr->clear();
    for (const std::string& file : model_.FlashDamaged)
        MemoErr->appendPlainText(Q(file));
    for (QWidget* w : std::initializer_list<QWidget*>{Vst2, MemoErrLabel, MemoErr, Label12})
        w->setVisible(isNew);
    Button15->setVisible(!isNew);
    Button14->setVisible(!isNew);
}

// TakeState runs first, so model_.FlashDir holds what was typed or browsed. Only a new module with
// a non-blank directory is scanned; otherwise nothing changes.
void TAnastOtch::FlashDirChosen() {
    TakeState();
    if (model_.ModeSet != ReadModeSet::New || Trim(model_.FlashDir).empty())
        return;
    model_.StoreFlashDir(model_.FlashDir);
    ProgressBar2->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Called by the model at each reading step. Progress wraps at 100, so 250 shows as 50.
    // processEvents repaints the bar while the scan blocks the event loop.
    model_.OnReadingStep = [this] {
        ProgressBar2->setValue(model_.FlashProgress % 100);
        QApplication::processEvents();
    };
    model_.ScanFlashDirectory(model_.FlashDir);
    // Cleared after the scan so later model work does not call back into this progress bar.
    model_.OnReadingStep = nullptr;
    QApplication::restoreOverrideCursor();
    ProgressBar2->hide();
    ShowState();
}

// For a new module, "Сохранить" stores the module picked from the found list. For an existing one,
// it saves the window's changes.
void TAnastOtch::FlashSaveClick() {
    TakeState();
    if (model_.ModeSet == ReadModeSet::New)
        model_.SaveFoundFlashModule();
    else
        model_.SaveChanges();
    ShowState();
}

// TakeState runs first so the rebuild sees the latest typed values.
void TAnastOtch::FlashRebuildClick() {
    TakeState();
    model_.RebuildFromFlash();
    ShowState();
}
