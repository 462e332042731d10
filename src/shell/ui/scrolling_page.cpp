// A page that scrolls instead of holding its window larger than a small screen.
#include "shell/ui/scrolling_page.h"

#include <QScrollArea>

QScrollArea* ScrollingPage(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}
