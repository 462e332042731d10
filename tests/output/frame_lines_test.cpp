// Frame sides of neighbouring boxes joined into lines.
#include "output/render/frame_lines.h"

#include <gtest/gtest.h>

namespace {

// Builds a text item used only for its box and frame. frameSides takes the kFrame flags, and the
// frame width defaults to 1.
TextItem Box(double x, double y, double width, double height, int sides, double frameWidth = 1) {
    TextItem item;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    item.frameSides = sides;
    item.frameWidth = frameWidth;
    return item;
}

using Line = std::tuple<double, double, double, double, double>;  // width, x0, y0, x1, y1

// Flattens each frame line to a (width, x0, y0, x1, y1) tuple. The comparison therefore also
// checks the order in which FrameLines yields them.
std::vector<Line> Lines(const std::vector<TextItem>& items) {
    std::vector<Line> lines;
    for (const FrameLine& l : FrameLines(items))
        lines.emplace_back(l.width, l.x0, l.y0, l.x1, l.y1);
    return lines;
}

// In the expected results, horizontal lines come before vertical ones. Sides touching end to end
// at the same width merge, so two cells 10 and 20 wide in a row give one top line from 0 to 30,
// and their shared side at x = 10 is drawn once.
TEST(FrameLines, JoinsTouchingSidesOfOneWidthOnOneLine) {
    const struct {
        const char* what;
        std::vector<TextItem> items;
        std::vector<Line> lines;
    } cases[] = {
        {"a row of two framed cells: one top, one bottom, three verticals",
         {Box(0, 0, 10, 5, kFrameAll), Box(10, 0, 20, 5, kFrameAll)},
         {{1, 0, 0, 30, 0},
          {1, 0, 5, 30, 5},
          {1, 0, 0, 0, 5},
          {1, 10, 0, 10, 5},
          {1, 30, 0, 30, 5}}},
        {"a column of two cells: the shared side once, the verticals joined",
         {Box(0, 0, 10, 5, kFrameAll), Box(0, 5, 10, 5, kFrameAll)},
         {{1, 0, 0, 10, 0},
          {1, 0, 5, 10, 5},
          {1, 0, 10, 10, 10},
          {1, 0, 0, 0, 10},
          {1, 10, 0, 10, 10}}},
        {"a gap between the cells keeps the lines apart",
         {Box(0, 0, 10, 5, kFrameTop), Box(12, 0, 10, 5, kFrameTop)},
         {{1, 0, 0, 10, 0}, {1, 12, 0, 22, 0}}},
        {"widths are not mixed; the first width met comes first",
         {Box(0, 0, 10, 5, kFrameTop, 2), Box(10, 0, 10, 5, kFrameTop, 1)},
         {{2, 0, 0, 10, 0}, {1, 10, 0, 20, 0}}},
        {"unframed boxes and a zero width give nothing",
         {Box(0, 0, 10, 5, 0), Box(0, 0, 10, 5, kFrameAll, 0)},
         {}},
        {"only the sides asked for",
         {Box(0, 0, 10, 5, kFrameLeft | kFrameBottom)},
         {{1, 0, 5, 10, 5}, {1, 0, 0, 0, 5}}},
    };
    // Each case prints its description when the lines differ.
    for (const auto& c : cases)
        EXPECT_EQ(Lines(c.items), c.lines) << c.what;
}

}  // namespace
