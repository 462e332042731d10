// A status line that never widens its window.
#include "shell/ui/elided_label.h"

#include <QPainter>
#include <QStyle>

namespace {
constexpr int kLeastWidth = 40;
}

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize ElidedLabel::sizeHint() const {
    return {kLeastWidth,
            fontMetrics().height() + contentsMargins().top() + contentsMargins().bottom()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return sizeHint();
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    // A text of several lines is shown as one line; the tool tip keeps its lines.
    const QString line = text().simplified();
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(line, Qt::ElideRight, room.width());
    const QString tip = shown == line && line == text() ? QString() : text();
    if (toolTip() != tip)
        setToolTip(tip);
    QPainter painter(this);
    style()->drawItemText(&painter, room, int(alignment() | Qt::AlignVCenter), palette(),
                          isEnabled(), shown, foregroundRole());
}
