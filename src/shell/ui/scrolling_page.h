// A page that scrolls instead of holding its window larger than a small screen.
#pragma once

class QScrollArea;
class QWidget;

// Puts content into a frameless scroll area that stretches it to the area's width and height
// while there is room and scrolls it when there is not.
QScrollArea* ScrollingPage(QWidget* content, QWidget* parent);
