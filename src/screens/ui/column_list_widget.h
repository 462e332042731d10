// The column list of the report form editor: three columns in the ratio 1 : 4 : 3, rows
// reordered by dragging, the decisions taken by callbacks.
#pragma once

#include <QTreeWidget>
#include <functional>

class ColumnListWidget : public QTreeWidget {
    Q_OBJECT
  public:
    explicit ColumnListWidget(QWidget* parent = nullptr);

    std::function<bool(int row)> CanDrag;
    std::function<bool(int row, int target)> CanDrop;
    // The dragged row is dropped before target, or after it when below.
    std::function<void(int row, int target, bool below)> Dropped;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void startDrag(Qt::DropActions actions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    int RowAt(const QPoint& at) const;
    void FitColumns();
    int dragged_ = -1;
};
