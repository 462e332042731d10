// The frame sides of a page's boxes joined into as few straight lines as draw the same.
#pragma once

#include <vector>

#include "output/engine/prepared_report.h"

struct FrameLine {
    double width = 0;  // line width in page units
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Every framed side of the items as a horizontal or vertical line; sides of the same width
// on the same line that touch or overlap (the top edges of a table row, the left edges of a
// column) become one line. Grouped by width in the order the widths first appear, each group
// ordered by position.
std::vector<FrameLine> FrameLines(const std::vector<TextItem>& items);
