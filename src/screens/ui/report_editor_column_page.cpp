// The report form editor's page "Колонки отчета": the column list and the column editor.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "screens/ui/column_list_widget.h"
#include "screens/ui/report_editor_window.h"

// BuildColumnsPage puts the column list on the left with stretch 3 and the editor group on the
// right with stretch 2. Every user action reaches core_ through Act or Later. The widgets only get
// their values back from core_ in FillColumnList and ShowColumnEditor, which Refresh calls.
QWidget* TAredaktorOt::BuildColumnsPage() {
    auto* page = new QWidget(this);
    Vst2 = new ColumnListWidget(page);
    // The drag rules live in core_; the list widget only asks whether a row may be dragged, and
    // whether it may be dropped on a target row.
    Vst2->CanDrag = [this](int row) { return core_->CanDragColumn(row); };
    Vst2->CanDrop = [this](int row, int target) { return core_->CanDropColumn(row, target); };
    Vst2->Dropped = [this](int row, int target, bool below) {
        // The move is deferred with Later. That way the move and the Refresh that clears and
        // refills Vst2 run after the drop handler has returned, not inside it.
        Later([this, row, target, below] { core_->MoveColumn(row, target, below); });
    };
    connect(Vst2, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // This skips current-item changes made while Refresh is running. It also skips the null
        // item reported when the list is cleared.
        if (refreshing_ || !item)
            return;
        // The top-level index equals the index into core_->Form().Columns. This holds because
        // FillColumnList adds one item for every entry, including entries that are not columns.
        const int row = Vst2->indexOfTopLevelItem(item);
        Later([this, row] { core_->FocusColumnRow(row); });
    });

    GroupColumn = new QGroupBox("Редактирование колонки отчета", page);
    EditColumnTitle = new QLineEdit(GroupColumn);
    ComboSummary = new QComboBox(GroupColumn);
    // This adds one entry for each kind from skNone to skSum, so a combo index is the kind value
    // itself. The activated handler passes the index as the kind, and ShowColumnEditor sets the
    // index from c.SummaryKind.
    for (int kind = skNone; kind <= skSum; ++kind)
        ComboSummary->addItem(SummaryKindCaption(kind));
    ComboDecimals = new QComboBox(GroupColumn);
    ComboDecimals->setEditable(true);
    // With NoInsert, a typed value stays in the edit text only and is never added to the preset
    // list of 0 to 6.
    ComboDecimals->setInsertPolicy(QComboBox::NoInsert);
    for (int d = 0; d <= 6; ++d)
        ComboDecimals->addItem(QString::number(d));
    // Digits only; other keys are ignored.
    ComboDecimals->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), ComboDecimals));
    ButtonColumnSave = new QPushButton("Сохранить", GroupColumn);
    ButtonColumnDelete = new QPushButton("Удалить", GroupColumn);
    ButtonColumnCancel = new QPushButton("Отменить", GroupColumn);
    LabelColumnMessage = new QLabel(GroupColumn);
    LabelColumnMessage->setStyleSheet("color: maroon;");
    auto* hint =
        new QLabel("Порядок колонок меняется перетаскиванием номера колонки в списке", GroupColumn);
    hint->setWordWrap(true);

    // textEdited fires only on user typing, not on setText, so values written by ShowColumnEditor
    // are not sent back to core_.
    connect(EditColumnTitle, &QLineEdit::textEdited, this, [this](const QString& t) {
        Act([this, t] { core_->EditColumnTitle(t.toStdString()); });
    });
    // activated fires only when the user picks an entry, not on setCurrentIndex.
    connect(ComboSummary, &QComboBox::activated, this,
            [this](int kind) { Act([this, kind] { core_->EditColumnSummary(kind); }); });
    // editTextChanged also fires on programmatic changes, so this handler checks refreshing_. The
    // validator also accepts an empty string, so core_ can receive "".
    connect(ComboDecimals, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!refreshing_)
            Act([this, t] { core_->EditColumnDecimals(t.toStdString()); });
    });
    connect(ButtonColumnSave, &QPushButton::clicked, this,
            [this] { Act([this] { core_->SaveColumn(); }); });
    connect(ButtonColumnDelete, &QPushButton::clicked, this,
            [this] { Act([this] { core_->DeleteColumn(); }); });
    connect(ButtonColumnCancel, &QPushButton::clicked, this,
            [this] { Act([this] { core_->CancelColumn(); }); });

    auto* form = new QFormLayout;
    form->addRow("Название колонки", EditColumnTitle);
    form->addRow("Расчет итога по колонке", ComboSummary);
    form->addRow("Кол-во знаков после запятой", ComboDecimals);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonColumnSave);
    buttons->addWidget(ButtonColumnDelete);
    buttons->addWidget(ButtonColumnCancel);
    auto* groupLayout = new QVBoxLayout(GroupColumn);
    groupLayout->addLayout(form);
    groupLayout->addLayout(buttons);
    groupLayout->addWidget(LabelColumnMessage);
    groupLayout->addWidget(hint);
    groupLayout->addStretch(1);

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(Vst2, 3);
    layout->addWidget(GroupColumn, 2);
    return page;
}

// FillColumnList rebuilds the list from the form's Columns. Entries that are not columns get an
// empty item so that row indexes stay aligned. The shown number is Position + 1, so Position 0
// shows as "1".
void TAredaktorOt::FillColumnList() {
    // The blocker keeps clear and setCurrentItem from emitting currentItemChanged, which would
    // queue another FocusColumnRow.
    const QSignalBlocker block(Vst2);
    Vst2->clear();
    for (const S_vst2& row : core_->Form().Columns) {
        auto* item = new QTreeWidgetItem(Vst2);
        if (row.IsColumn()) {
            item->setText(0, QString::number(row.Position + 1));
            item->setText(1, QString::fromStdString(row.Title));
            item->setText(2, SummaryKindCaption(row.SummaryKind));
        }
    }
    // topLevelItem returns null for an out-of-range row such as -1. In that case the list is left
    // with no current item.
    if (QTreeWidgetItem* current = Vst2->topLevelItem(core_->FocusedColumnRow()))
        Vst2->setCurrentItem(current);
}

// ShowColumnEditor copies core_'s column editor state into the controls, with their signals
// blocked for the whole method.
void TAredaktorOt::ShowColumnEditor() {
    const ColumnEditorState& c = core_->ColumnEditor();
    const QSignalBlocker b1(EditColumnTitle), b2(ComboSummary), b3(ComboDecimals);
    // The text is set only when it differs. setText moves the cursor to the end, which would
    // disturb the user while typing.
    if (EditColumnTitle->text().toStdString() != c.Title)
        EditColumnTitle->setText(QString::fromStdString(c.Title));
    // The index equals the summary kind because of the fill order in BuildColumnsPage.
    ComboSummary->setCurrentIndex(c.SummaryKind);
    if (ComboDecimals->currentText().toStdString() != c.Decimals)
        ComboDecimals->setEditText(QString::fromStdString(c.Decimals));
    ButtonColumnSave->setEnabled(c.SaveEnabled);
    ButtonColumnDelete->setEnabled(c.DeleteEnabled);
    ButtonColumnCancel->setEnabled(c.CancelEnabled);
    LabelColumnMessage->setText(QString::fromStdString(c.Message));
}
