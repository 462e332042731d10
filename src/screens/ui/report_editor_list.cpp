// The report form editor's left side: the report list with its section check boxes, the
// buttons, the context menu and the restore menu.
#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "screens/ui/report_editor_window.h"

namespace {

constexpr int kNodeRole = Qt::UserRole;      // report index * 16 + section + 1
constexpr int kPathRole = Qt::UserRole + 1;  // descriptor path of a form node

// NodeKey packs a node into one int. For example, report 2, section 3 gives 2*16+3+1 = 36, and
// report 2 with section -1 (the form itself) gives 32. Only sections -1 to 14 survive the round
// trip through NodeOf.
int NodeKey(ListNode node) {
    return node.Report * 16 + node.Section + 1;
}

// NodeOf reverses NodeKey. 36 gives 36/16 = 2 and 36%16-1 = 3, and 32 gives report 2, section -1.
// A null item gives a default ListNode.
ListNode NodeOf(const QTreeWidgetItem* item) {
    if (!item)
        return {};
    const int key = item->data(0, kNodeRole).toInt();
    return {key / 16, key % 16 - 1};
}

}  // namespace

QWidget* TAredaktorOt::BuildListPanel() {
    GroupBox1 = new QGroupBox("Список отчетных форм", this);
    Vst1 = new QTreeWidget(GroupBox1);
    Vst1->setHeaderHidden(true);
    Vst1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse presses arrive at the viewport and key presses at the tree itself, so eventFilter
    // needs both filters.
    Vst1->viewport()->installEventFilter(this);
    Vst1->installEventFilter(this);

    ButtonAdd = new QPushButton("Добавить", GroupBox1);
    ButtonCopy = new QPushButton("Копировать", GroupBox1);
    ButtonDelete = new QPushButton("Удалить", GroupBox1);
    ButtonRestore = new QToolButton(GroupBox1);
    ButtonRestore->setText("↶");
    ButtonRestore->setToolTip("Восстановить");
    // With InstantPopup, a click opens RestoreMenu at once instead of emitting clicked.
    ButtonRestore->setPopupMode(QToolButton::InstantPopup);
    RestoreMenu = new QMenu(ButtonRestore);
    ButtonRestore->setMenu(RestoreMenu);

    PopupMenu1 = new QMenu(this);
    ActionAdd = PopupMenu1->addAction("Добавить новый отчет");
    ActionCopy = PopupMenu1->addAction("Копировать отчет");
    ActionDelete = PopupMenu1->addAction("Удалить отчет");

    // The first "Новый отчет" page reads the library, which may take a while.
    const auto add = [this] {
        // The wait cursor covers both core_->Add and the Refresh that Act runs after it. It is
        // restored only when both have finished.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Act([this] { core_->Add(); });
        QApplication::restoreOverrideCursor();
    };
    const auto remove = [this] { Act([this] { core_->DeleteReport(); }); };
    connect(ButtonAdd, &QPushButton::clicked, this, add);
    connect(ActionAdd, &QAction::triggered, this, add);
    connect(ButtonCopy, &QPushButton::clicked, this,
            [this] { Act([this] { core_->CopyReport(core_->Focused().Report); }); });
    connect(ButtonDelete, &QPushButton::clicked, this, remove);
    connect(ActionDelete, &QAction::triggered, this, remove);
    connect(Vst1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { ReportListCurrentChanged(item); });
    connect(Vst1, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { ReportListItemChanged(item); });
    connect(Vst1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ReportListContextMenu(at); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonAdd);
    buttons->addWidget(ButtonCopy);
    buttons->addWidget(ButtonDelete);
    buttons->addWidget(ButtonRestore);
    auto* layout = new QVBoxLayout(GroupBox1);
    layout->addWidget(Vst1, 1);
    layout->addLayout(buttons);
    return GroupBox1;
}

// eventFilter dereferences both Vst1 and VSTRepLib. Both are built in the constructor before the
// window can receive events.
bool TAredaktorOt::eventFilter(QObject* watched, QEvent* event) {
    // Each press of a mouse button or a key may ask the leave question once.
    if ((watched == Vst1->viewport() && event->type() == QEvent::MouseButtonPress) ||
        (watched == Vst1 && event->type() == QEvent::KeyPress))
        core_->NewMousePress();
    if (watched == VSTRepLib->viewport() && event->type() == QEvent::MouseButtonPress) {
        // A click on a node acts once per mouse press, the focused node included.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The item under the press is stored before LibraryClicked runs.
        pressedLibraryItem_ = VSTRepLib->itemAt(mouse->position().toPoint());
        if (QTreeWidgetItem* item = pressedLibraryItem_)
            LibraryClicked(item);
        // Returning true swallows a press on a library item, so the tree does not change its
        // selection or check box itself; core_ decides through ClickLibraryNode. A press on empty
        // space goes on to QDialog.
        return pressedLibraryItem_ != nullptr;
    }
    return QDialog::eventFilter(watched, event);
}

// FillReportList rebuilds the report list from core_->List(), keeping the open forms open, then
// selects the node core_ reports as focused.
void TAredaktorOt::FillReportList() {
    const QSignalBlocker block(Vst1);
    // The forms the user opened stay open when the list is shown again.
    QSet<QString> expanded;
    // Expanded forms are remembered by descriptor path, not by row, so they stay open when rows
    // shift after an add or a delete.
    for (int i = 0; i < Vst1->topLevelItemCount(); ++i)
        if (Vst1->topLevelItem(i)->isExpanded())
            expanded.insert(Vst1->topLevelItem(i)->data(0, kPathRole).toString());
    Vst1->clear();
    const ReportTree& list = core_->List();
    for (size_t r = 0; r < list.Nodes.size(); ++r) {
        const ReportTreeNode& node = list.Nodes[r];
        const QString path = QString::fromStdString(node.Data.Path);
        auto* top = new QTreeWidgetItem(Vst1, {QString::fromStdString(node.Data.Caption)});
        // A form's own row always carries section -1, so NodeOf yields Section < 0 for it.
        top->setData(0, kNodeRole, NodeKey({static_cast<int>(r), -1}));
        top->setData(0, kPathRole, path);
        for (size_t s = 0; s < node.Children.size(); ++s) {
            const ReportTreeNode& part = node.Children[s];
            auto* child = new QTreeWidgetItem(top, {QString::fromStdString(part.Data.Caption)});
            child->setData(0, kNodeRole, NodeKey({static_cast<int>(r), static_cast<int>(s)}));
            // Only section rows get check boxes. ReportListItemChanged relies on this and ignores
            // top-level rows.
            child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
            child->setCheckState(0, part.Checked ? Qt::Checked : Qt::Unchecked);
        }
        top->setExpanded(expanded.contains(path));
    }
    const ListNode focused = core_->Focused();
    // A negative report means nothing is focused, so the current item and the selection are both
    // cleared.
    if (focused.Report < 0) {
        Vst1->setCurrentItem(nullptr);
        Vst1->clearSelection();
        return;
    }
    QTreeWidgetItem* top = Vst1->topLevelItem(focused.Report);
    // This leaves the list unchanged if core_ reports a report row that the list does not have.
    if (!top)
        return;
    // The focused form is always expanded, so a focused section row is visible.
    top->setExpanded(true);
    Vst1->setCurrentItem(focused.Section < 0 ? top : top->child(focused.Section));
}

void TAredaktorOt::ReportListCurrentChanged(QTreeWidgetItem* item) {
    if (refreshing_ || !item)
        return;
    const ListNode node = NodeOf(item);
    // Focus is only requested from core_, after the signal returns. The next Refresh then sets the
    // current item to whatever core_->Focused() reports.
    Later([this, node] { core_->RequestFocus(node); });
}

void TAredaktorOt::ReportListItemChanged(QTreeWidgetItem* item) {
    // Rows without a parent are the forms themselves, which have no check box, so their changes
    // are ignored.
    if (refreshing_ || !item || !item->parent())
        return;
    const ListNode node = NodeOf(item);
    const bool checked = item->checkState(0) == Qt::Checked;
    Later([this, node, checked] { core_->SetSectionChecked(node, checked); });
}

// The menu texts are reset on every call. Without a clicked item, Copy is disabled and the texts
// carry no name.
void TAredaktorOt::ReportListContextMenu(const QPoint& at) {
    QTreeWidgetItem* item = Vst1->itemAt(at);
    ActionCopy->setText("Копировать отчет");
    ActionDelete->setText("Удалить отчет");
    ActionCopy->setEnabled(item != nullptr);
    QMetaObject::Connection copy;
    if (item) {
        const ListNode node = NodeOf(item);
        // Focus moves through Act right away, not Later, so the clicked report is focused and the
        // buttons are refreshed before the menu opens.
        core_->NewMousePress();
        Act([this, node] { core_->RequestFocus(node); });
        const QString name =
            "\"" + QString::fromStdString(core_->List().Nodes[node.Report].Data.Caption) + "\"";
        ActionCopy->setText("Копировать отчет " + name);
        ActionDelete->setText("Удалить отчет " + name);
        // This connection exists only for this showing of the menu, so the clicked report is
        // copied rather than the focused one. The signal fires inside exec, and the connection is
        // removed afterwards; disconnecting an empty connection does nothing.
        copy = connect(ActionCopy, &QAction::triggered, this,
                       [this, node] { Act([this, node] { core_->CopyReport(node.Report); }); });
    }
    PopupMenu1->exec(Vst1->viewport()->mapToGlobal(at));
    disconnect(copy);
}

// RebuildRestoreMenu makes one action per restore entry, and action i restores entry i.
void TAredaktorOt::RebuildRestoreMenu() {
    RestoreMenu->clear();
    const std::vector<RestoreEntry>& entries = core_->RestoreMenu();
    for (size_t i = 0; i < entries.size(); ++i) {
        QAction* action = RestoreMenu->addAction(QString::fromStdString(entries[i].Caption));
        connect(action, &QAction::triggered, this,
                [this, i] { Later([this, i] { core_->Restore(static_cast<int>(i)); }); });
    }
    ButtonRestore->setEnabled(!entries.empty());
}
