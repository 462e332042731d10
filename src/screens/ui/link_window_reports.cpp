// The link window's page "Отчеты": the report-form tree, the group of the form on show with its
// title, header, column and signature pages, the column tree with its popup menu, the automatic
// assignment, and the report's buttons with the restore menu; shown from the model's ReportPage.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include "screens/ui/link_window.h"

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// These are the two choices of each "использовать в бланке" group. Index 1 is the own text,
// matching ChooseOwn and the SetIndex call in ShowReportsPage.
QStringList OwnChoices() {
    return {QString::fromUtf8(kOwnChoices[0]), QString::fromUtf8(kOwnChoices[1])};
}

// An empty memo splits into one empty line, not an empty vector. MemoText joins lines with the
// same separator, so text and lines convert back and forth unchanged.
std::vector<std::string> MemoLines(const QPlainTextEdit* memo) {
    std::vector<std::string> lines;
    for (const QString& line : memo->toPlainText().split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

QString MemoText(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines)
        list << Q(line);
    return list.join('\n');
}

// Index of the top-level ancestor, and the section page of a section node (-1 otherwise).
std::pair<int, int> FormOf(const QTreeWidget* tree, const QTreeWidgetItem* item) {
    int tab = -1;
    if (item->parent() && !item->parent()->parent())
        tab = item->data(0, Qt::UserRole).toInt() % 10;
    while (item->parent())
        item = item->parent();
    return {tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)), tab};
}

}  // namespace

// Puts the forms tree above the shown form's group in a vertical splitter. Every edit, click and
// menu choice is passed to the model inside ReportAction.
QWidget* TAnastOtch::BuildReportsPage() {
    auto* page = new QWidget(this);
    auto* forms = new QGroupBox("Общий список отчетных форм", page);
    Vst3 = new QTreeWidget(forms);
    Vst3->setObjectName("Vst3");
    Vst3->setHeaderHidden(true);
    Vst3->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* formsLayout = new QVBoxLayout(forms);
    formsLayout->addWidget(Vst3);

    GroupBox3 = new QGroupBox(page);
    GroupBox3->setObjectName("GroupBox3");
    pc2 = new QTabWidget(GroupBox3);
    pc2->setObjectName("pc2");
    BuildReportTextPages();
    // The columns page goes in at index ptColumns, among the three text pages already added, so
    // tab indexes line up with the model's Tab.
    pc2->insertTab(ptColumns, BuildColumnsPage(), "Колонки отчета");
    ReportSave = new QPushButton("Сохранить отчет", GroupBox3);
    ReportSave->setObjectName("ReportSave");
    ReportCancel = new QPushButton("Отменить", GroupBox3);
    ReportCancel->setObjectName("ReportCancel");
    ReportDelete = new QPushButton("Удалить отчет", GroupBox3);
    ReportDelete->setObjectName("ReportDelete");
    BitBtn3 = new QToolButton(GroupBox3);
    BitBtn3->setObjectName("BitBtn3");
    BitBtn3->setText("↶");
    BitBtn3->setToolTip("Восстановить");
    ReportRestoreMenu = new QMenu(BitBtn3);
    BitBtn3->setMenu(ReportRestoreMenu);
    // InstantPopup opens the restore menu on a plain click of BitBtn3.
    BitBtn3->setPopupMode(QToolButton::InstantPopup);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ReportSave);
    buttons->addWidget(ReportCancel);
    buttons->addWidget(ReportDelete);
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    auto* groupLayout = new QVBoxLayout(GroupBox3);
    groupLayout->addWidget(pc2, 1);
    groupLayout->addLayout(buttons);

    auto* split = new QSplitter(Qt::Vertical, page);
    split->addWidget(forms);
    split->addWidget(GroupBox3);
    split->setStretchFactor(1, 1);
    // Initial heights are 220 and 480; later growth goes to the form group because of its stretch
    // factor.
    split->setSizes({220, 480});
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(split);

    // Any item shows its form. A section item also names the page to open, while other items pass
    // -1.
    connect(Vst3, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item)
            return;
        const auto [form, tab] = FormOf(Vst3, item);
        ReportAction([&] { model_.ShowReportForModule(form, tab); });
    });
    // The menu is offered only on a top-level form, only while a module is shown, and only when
    // that form is marked Present. Its single action deletes the form's report file as found for
    // that module.
    connect(Vst3, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QTreeWidgetItem* item = Vst3->itemAt(at);
        if (!item || item->parent())
            return;
        const int form = Vst3->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
        const ModuleNode* module = model_.ShownNode();
        if (!module || !model_.Forms.Nodes[form].Data.Present)
            return;
        QMenu menu(this);
        // The form's data is copied first, so its path and caption stay fixed while ReportAction
        // changes the model.
        menu.addAction("Удалить отчет", this, [this, form, module] {
            const S_vst1 data = model_.Forms.Nodes[form].Data;
            const std::string file = LinkWindowModel::FindModuleReportFile(*module, data.Path);
            ReportAction([&] { model_.DeleteReportFile(file, data.Caption); });
        });
        menu.exec(Vst3->viewport()->mapToGlobal(at));
    });
    // While showing_ is set, tab changes are not written to Reports.Tab; only other tab changes
    // reach the model.
    connect(pc2, &QTabWidget::currentChanged, this, [this](int tab) {
        if (!showing_)
            model_.Reports.Tab = tab;
    });
    connect(ReportSave, &QPushButton::clicked, this,
            [this] { ReportAction([this] { model_.SaveReportClick(); }); });
    connect(ReportCancel, &QPushButton::clicked, this,
            [this] { ReportAction([this] { model_.CancelReportClick(); }); });
    connect(ReportDelete, &QPushButton::clicked, this,
            [this] { ReportAction([this] { model_.DeleteReportClick(); }); });
    return page;
}

// The pages are added as title, header and signatures. groups[] below and the memo arrays in
// ShowReportsPage rely on this same order.
void TAnastOtch::BuildReportTextPages() {
    auto* title = new QWidget(pc2);
    RadioGroup2 = MakeRadioGroup(title, "Заголовок отчета, использовать в бланке", OwnChoices(), 2);
    RadioGroup2.Box->setObjectName("RadioGroup2");
    LabeledEdit8 = MakeLabeledEdit(title, "Заголовок отчета");
    LabeledEdit8.Edit->setObjectName("LabeledEdit8");
    auto* titleLayout = new QVBoxLayout(title);
    titleLayout->addWidget(RadioGroup2.Box);
    titleLayout->addWidget(LabeledEdit8.Box);
    titleLayout->addStretch();

    auto* header = new QWidget(pc2);
    RadioGroup3 = MakeRadioGroup(header, "Шапка отчета, использовать в бланке", OwnChoices(), 2);
    RadioGroup3.Box->setObjectName("RadioGroup3");
    Memo2 = new QPlainTextEdit(header);
    Memo2->setObjectName("Memo2");
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->addWidget(RadioGroup3.Box);
    headerLayout->addWidget(Memo2, 1);
    headerLayout->addStretch();  // takes the room while the memo is hidden

    auto* footer = new QWidget(pc2);
    RadioGroup4 =
        MakeRadioGroup(footer, "Поле подписей отчета,  использовать в бланке", OwnChoices(), 2);
    RadioGroup4.Box->setObjectName("RadioGroup4");
    Memo4 = new QPlainTextEdit(footer);
    Memo4->setObjectName("Memo4");
    auto* footerLayout = new QVBoxLayout(footer);
    footerLayout->addWidget(RadioGroup4.Box);
    footerLayout->addWidget(Memo4, 1);
    footerLayout->addStretch();

    pc2->addTab(title, "Заголовок отчета");
    pc2->addTab(header, "Шапка отчета");
    pc2->addTab(footer, "Поле подписей");

    // Only the second button of each group is wired. Its toggled signal fires on both check and
    // uncheck, so one connection reports the choice as own true or own false.
    const RadioGroup* groups[] = {&RadioGroup2, &RadioGroup3, &RadioGroup4};
    for (int part = 0; part < kReportTextParts; ++part)
        connect(groups[part]->Items[1], &QRadioButton::toggled, this, [this, part](bool own) {
            ReportAction([&] { model_.Reports.ChooseOwn(part, own); });
        });
    // textEdited fires only when the user types, not on setText, so redisplaying the title in
    // ShowReportsPage does not send it back to the model.
    connect(LabeledEdit8.Edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        ReportAction([&] { model_.Reports.EditTitle(text.toStdString()); });
    });
    // textChanged also fires on setPlainText, which is why ShowReportsPage sets a memo only when
    // its lines differ from the model's.
    connect(Memo2, &QPlainTextEdit::textChanged, this, [this] {
        ReportAction([this] { model_.Reports.EditText(tpHeader, MemoLines(Memo2)); });
    });
    connect(Memo4, &QPlainTextEdit::textChanged, this, [this] {
        ReportAction([this] { model_.Reports.EditText(tpFooter, MemoLines(Memo4)); });
    });
}

// Builds the tree of archive kinds and their column rows, the fields and buttons for the focused
// row, and the automatic assignment group.
QWidget* TAnastOtch::BuildColumnsPage() {
    auto* page = new QWidget(pc2);
    vst4 = new QTreeWidget(page);
    vst4->setObjectName("vst4");
    vst4->setHeaderLabels({"Название колонки", "Назначение архива"});
    vst4->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    vst4->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    vst4->setContextMenuPolicy(Qt::CustomContextMenu);
    Label4 = new QLabel("Колонка", page);
    Label4->setObjectName("Label4");
    ComboBox2 = new QComboBox(page);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->addItems({"Часовой", "Суточный", "Месячный"});
    // The archive type combo is disabled; it only shows the model's ArchiveKind.
    ComboBox2->setEnabled(false);
    ComboBox3 = new QComboBox(page);
    ComboBox3->setObjectName("ComboBox3");
    ColumnSave = new QPushButton("Сохранить", page);
    ColumnSave->setObjectName("ColumnSave");
    ColumnDelete = new QPushButton("Удалить", page);
    ColumnDelete->setObjectName("ColumnDelete");
    ColumnCancel = new QPushButton("Отменить", page);
    ColumnCancel->setObjectName("ColumnCancel");

    auto* autoGroup = new QGroupBox("Автоматическая настройка", page);
    ComboBox9 = new QComboBox(autoGroup);
    ComboBox9->setObjectName("ComboBox9");
    for (const char* source : kAutoSources)
        ComboBox9->addItem(QString::fromUtf8(source));
    CheckBox5 = new QCheckBox("только пустые", autoGroup);
    CheckBox5->setObjectName("CheckBox5");
    AutoButton = new QPushButton("Авто", autoGroup);
    AutoButton->setObjectName("AutoButton");
    auto* autoLayout = new QHBoxLayout(autoGroup);
    autoLayout->addWidget(new QLabel("Настроить", autoGroup));
    autoLayout->addWidget(ComboBox9, 1);
    autoLayout->addWidget(CheckBox5);
    autoLayout->addWidget(AutoButton);

    auto* fields = new QGridLayout;
    fields->addWidget(Label4, 0, 0, 1, 2);
    fields->addWidget(new QLabel("Тип архива", page), 1, 0);
    fields->addWidget(ComboBox2, 1, 1);
    fields->addWidget(new QLabel("Укажите архивный параметр", page), 2, 0);
    fields->addWidget(ComboBox3, 2, 1);
    fields->setColumnStretch(1, 1);
    auto* columnButtons = new QHBoxLayout;
    columnButtons->addWidget(ColumnSave);
    columnButtons->addWidget(ColumnDelete);
    columnButtons->addWidget(ColumnCancel);
    columnButtons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(vst4, 1);
    layout->addLayout(fields);
    layout->addLayout(columnButtons);
    layout->addWidget(autoGroup);

    // A kind item gives its own index and row -1. A column row gives its parent's index and its
    // position, so the third row under the second kind gives kind 1, row 2.
    connect(vst4, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item)
            return;
        const int kind = item->parent() ? vst4->indexOfTopLevelItem(item->parent())
                                        : vst4->indexOfTopLevelItem(item);
        const int row = item->parent() ? item->parent()->indexOfChild(item) : -1;
        ReportAction([&] { model_.Reports.FocusColumnNode(kind, row); });
    });
    // Only column rows get this menu. The row is made current first, which runs the handler above,
    // and only then is Offered read to fill the menu.
    connect(vst4, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTreeWidgetItem* item = vst4->itemAt(at);
        if (!item || !item->parent())
            return;
        vst4->setCurrentItem(item);
        QMenu menu(this);
        const auto& offered = model_.Reports.Offered;
        for (size_t i = 0; i < offered.size(); ++i)
            menu.addAction(Q(offered[i].Text), this, [this, i] {
                ReportAction([&] { model_.Reports.AssignFromPopup(static_cast<int>(i)); });
            });
        // When nothing is offered, no menu appears.
        if (!offered.empty())
            menu.exec(vst4->viewport()->mapToGlobal(at));
    });
    // activated fires only on a user choice, not when ShowReportsPage refills ComboBox3 or sets
    // its index.
    connect(ComboBox3, &QComboBox::activated, this,
            [this](int index) { ReportAction([&] { model_.Reports.ChooseOffered(index); }); });
    connect(ColumnSave, &QPushButton::clicked, this,
            [this] { ReportAction([this] { model_.Reports.SaveAssignment(); }); });
    connect(ColumnCancel, &QPushButton::clicked, this,
            [this] { ReportAction([this] { model_.Reports.CancelAssignment(); }); });
    connect(ColumnDelete, &QPushButton::clicked, this,
            [this] { ReportAction([this] { model_.Reports.DeleteAssignment(); }); });
    // The auto source and the "только пустые" flag are copied into the model just before
    // AutoAssignClick, inside the same ReportAction.
    connect(AutoButton, &QPushButton::clicked, this, [this] {
        ReportAction([this] {
            model_.Reports.AutoSource = ComboBox9->currentIndex();
            model_.Reports.OnlyEmpty = CheckBox5->isChecked();
            model_.Reports.AutoAssignClick();
        });
    });
    return page;
}

// The items are rebuilt only when the count or a caption differs from the model's forms. With the
// same five captions, for example, the items are kept and only check marks and the current item
// are refreshed.
void TAnastOtch::ShowFormsTree() {
    const auto& forms = model_.Forms.Nodes;
    bool same = Vst3->topLevelItemCount() == static_cast<int>(forms.size());
    for (int i = 0; same && i < Vst3->topLevelItemCount(); ++i)
        same = Vst3->topLevelItem(i)->text(0) == Q(forms[i].Data.Caption);
    // The same forms keep their items, so a focused section or column stays focused.
    if (!same) {
        Vst3->clear();
        for (const ReportTreeNode& form : forms) {
            auto* item = new QTreeWidgetItem(Vst3, {Q(form.Data.Caption)});
            // Check marks show each form's Present flag and are set only from the model, never
            // toggled by the user.
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            for (const ReportTreeNode& part : form.Children) {
                auto* section = new QTreeWidgetItem(item, {Q(part.Data.Caption)});
                // FormOf later reads the section's number from here to work out which page to
                // open.
                section->setData(0, Qt::UserRole, part.Data.Number);
                for (const ReportTreeNode& column : part.Children)
                    new QTreeWidgetItem(section, {Q(column.Data.Caption)});
            }
        }
    }
    for (size_t i = 0; i < forms.size(); ++i)
        Vst3->topLevelItem(static_cast<int>(i))
            ->setCheckState(0, forms[i].Data.Present ? Qt::Checked : Qt::Unchecked);
    // The current item moves to the selected form only when it lies outside that form, so a
    // section or column under it stays current. A Selected of -1 leaves the current item alone.
    const QTreeWidgetItem* current = Vst3->currentItem();
    const int selected = model_.Forms.Selected;
    if (selected >= 0 && (!current || FormOf(Vst3, current).first != selected))
        Vst3->setCurrentItem(Vst3->topLevelItem(selected));
}

// Writes the whole ReportPage into the widgets. The group is disabled while no form is shown.
void TAnastOtch::ShowReportsPage() {
    const ReportPage& page = model_.Reports;
    const bool shown = !page.ShownForm().empty();
    GroupBox3->setTitle(Q(page.Caption));
    GroupBox3->setEnabled(shown);
    pc2->setCurrentIndex(page.Tab);

    const RadioGroup* groups[] = {&RadioGroup2, &RadioGroup3, &RadioGroup4};
    for (int part = 0; part < kReportTextParts; ++part)
        groups[part]->SetIndex(page.Report.Own[part] ? 1 : 0);
    // The title and memos are set only when they differ. An unconditional set would move the
    // cursor and, for the memos, emit textChanged back to the model.
    if (LabeledEdit8.Edit->text() != Q(page.Report.Title))
        LabeledEdit8.Edit->setText(Q(page.Report.Title));
    LabeledEdit8.SetShown(page.Report.Own[tpTitle]);
    QPlainTextEdit* memos[] = {Memo2, Memo4};
    const std::vector<std::string>* texts[] = {&page.Report.Header, &page.Report.Footer};
    for (int i = 0; i < 2; ++i) {
        if (MemoLines(memos[i]) != *texts[i])
            memos[i]->setPlainText(MemoText(*texts[i]));
        // Each memo is shown only when its part uses the own text; tpHeader + i picks the header,
        // then the footer. The stretch below fills the space left by a hidden memo.
        memos[i]->setVisible(page.Report.Own[tpHeader + i]);
    }

    ShowColumnTree();
    Label4->setText(Q(page.Label4));
    ComboBox2->setCurrentIndex(page.ArchiveKind);
    // ComboBox3 is refilled on every show; a Choice of -1 leaves it with no selection.
    ComboBox3->clear();
    for (const OfferedParam& param : page.Offered)
        ComboBox3->addItem(Q(param.Text));
    ComboBox3->setCurrentIndex(page.Choice);
    // Column Save and Cancel are both enabled by the same ColumnCancel flag.
    ColumnSave->setEnabled(page.ColumnCancel);
    ColumnCancel->setEnabled(page.ColumnCancel);
    ColumnDelete->setEnabled(page.DeleteEnabled);
    ComboBox9->setCurrentIndex(page.AutoSource);
    CheckBox5->setChecked(page.OnlyEmpty);

    // Delete needs a shown form whose selected node is marked Present. Save needs a shown form and
    // a QueuePos of 0 or more.
    const bool marked = shown && model_.Forms.Selected >= 0 &&
                        model_.Forms.Nodes[model_.Forms.Selected].Data.Present;
    ReportSave->setEnabled(shown && page.QueuePos >= 0);
    ReportCancel->setEnabled(page.ReportCancel);
    ReportDelete->setEnabled(marked);
    ReportRestoreMenu->clear();
    for (const DeletedReport& item : page.RestoreMenu)
        ReportRestoreMenu->addAction(Q(item.Caption), this, [this, item] {
            ReportAction([&] { model_.RestoreReportClick(item); });
        });
    BitBtn3->setEnabled(!page.RestoreMenu.empty());
}

// Rebuilds the tree on every call: each kind is bold, checked when Defined, expanded and listed
// with its rows. FocusKind and FocusRow choose the current item, and a FocusRow below 0 makes the
// kind item itself current.
void TAnastOtch::ShowColumnTree() {
    const ReportPage& page = model_.Reports;
    vst4->clear();
    QFont bold = vst4->font();
    bold.setBold(true);
    for (size_t k = 0; k < page.Report.Columns.size(); ++k) {
        const KindNode& node = page.Report.Columns[k];
        auto* kind = new QTreeWidgetItem(vst4, {Q(node.Caption)});
        kind->setCheckState(0, node.Defined ? Qt::Checked : Qt::Unchecked);
        kind->setFlags(kind->flags() & ~Qt::ItemIsUserCheckable);
        kind->setFont(0, bold);
        for (size_t r = 0; r < node.Rows.size(); ++r) {
            const ColumnRow& row = node.Rows[r];
            auto* item = new QTreeWidgetItem(kind, {Q(row.Caption), Q(row.Text)});
            if (static_cast<int>(k) == page.FocusKind && static_cast<int>(r) == page.FocusRow)
                vst4->setCurrentItem(item);
        }
        kind->setExpanded(true);
        if (static_cast<int>(k) == page.FocusKind && page.FocusRow < 0)
            vst4->setCurrentItem(kind);
    }
    if (vst4->currentItem())
        vst4->scrollToItem(vst4->currentItem());
}

// Acts once per setting of openOnReports_, which is cleared first. If the focused module has
// report entries, the module's first report node is selected and the page is switched to the
// columns tab; otherwise nothing more happens.
void TAnastOtch::OpenPendingReportPage() {
    if (!openOnReports_)
        return;
    openOnReports_ = false;
    const ModuleNode* module = model_.List.Node({model_.Focused.Module});
    if (!module || module->Children[mcReports].Children.empty())
        return;
    model_.SelectModuleNode({model_.Focused.Module, mcReports, 0}, false);
    model_.Reports.Tab = ptColumns;
}
