// A status line that never widens its window: a text longer than the label is cut with "…"
// and shown whole in the tool tip.
#pragma once

#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
