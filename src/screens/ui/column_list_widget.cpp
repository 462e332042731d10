// Column widths and drag-and-drop reordering of the editor's column list.
#include "screens/ui/column_list_widget.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <algorithm>

ColumnListWidget::ColumnListWidget(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(3);
    setHeaderLabels({"№ колонки", "Название колонки", "Расчет итога"});
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    header()->setStretchLastSection(false);
}

void ColumnListWidget::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    FitColumns();
}

void ColumnListWidget::FitColumns() {
    // One eighth for the number, four for the name and three for the summary; the number
    // column is never narrower than its title.
    const int room = width() - 25;
    const int number = std::max(room / 8, header()->sectionSizeHint(0));
    const int unit = (room - number) / 7;
    setColumnWidth(0, number);
    setColumnWidth(1, unit * 4);
    setColumnWidth(2, unit * 3);
}

int ColumnListWidget::RowAt(const QPoint& at) const {
    const QTreeWidgetItem* item = itemAt(at);
    return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

void ColumnListWidget::startDrag(Qt::DropActions actions) {
    dragged_ = currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
    if (dragged_ < 0 || !CanDrag || !CanDrag(dragged_))
        return;
    QTreeWidget::startDrag(actions);
    dragged_ = -1;
}

void ColumnListWidget::dragMoveEvent(QDragMoveEvent* event) {
    const int target = RowAt(event->position().toPoint());
    if (event->source() != this || !CanDrop || !CanDrop(dragged_, target)) {
        event->ignore();
        return;
    }
    QTreeWidget::dragMoveEvent(event);
    event->accept();
}

void ColumnListWidget::dropEvent(QDropEvent* event) {
    // The list is rebuilt from the core's rows, so Qt's own move is never made.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    const int target = RowAt(event->position().toPoint());
    if (event->source() != this || !CanDrop || !CanDrop(dragged_, target) || !Dropped)
        return;
    Dropped(dragged_, target, dropIndicatorPosition() == QAbstractItemView::BelowItem);
}
