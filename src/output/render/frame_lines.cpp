// Joining the frame sides of a page's boxes into lines.
#include "output/render/frame_lines.h"

#include <algorithm>
#include <tuple>

namespace {

// Ends closer than this (in page units) count as touching: sums of box positions and widths
// may differ in their last bits.
constexpr double kTouch = 1e-6;

// A side along an axis: at the position across it, from a to b along it (a <= b).
struct Side {
    double across, a, b;
};

// Joins sides on the same position that touch or overlap.
std::vector<Side> Join(std::vector<Side> sides) {
    std::sort(sides.begin(), sides.end(), [](const Side& l, const Side& r) {
        return std::tie(l.across, l.a) < std::tie(r.across, r.a);
    });
    std::vector<Side> joined;
    for (const Side& s : sides) {
        if (!joined.empty() && joined.back().across == s.across && s.a <= joined.back().b + kTouch)
            joined.back().b = std::max(joined.back().b, s.b);
        else
            joined.push_back(s);
    }
    return joined;
}

}  // namespace

std::vector<FrameLine> FrameLines(const std::vector<TextItem>& items) {
    std::vector<double> widths;
    for (const TextItem& item : items)
        if (item.frameSides != 0 && item.frameWidth > 0 &&
            std::find(widths.begin(), widths.end(), item.frameWidth) == widths.end())
            widths.push_back(item.frameWidth);
    std::vector<FrameLine> lines;
    for (const double width : widths) {
        std::vector<Side> horizontal, vertical;
        for (const TextItem& item : items) {
            if (item.frameWidth != width)
                continue;
            const double x0 = item.x, y0 = item.y, x1 = item.x + item.width,
                         y1 = item.y + item.height;
            if (item.frameSides & kFrameTop)
                horizontal.push_back({y0, std::min(x0, x1), std::max(x0, x1)});
            if (item.frameSides & kFrameBottom)
                horizontal.push_back({y1, std::min(x0, x1), std::max(x0, x1)});
            if (item.frameSides & kFrameLeft)
                vertical.push_back({x0, std::min(y0, y1), std::max(y0, y1)});
            if (item.frameSides & kFrameRight)
                vertical.push_back({x1, std::min(y0, y1), std::max(y0, y1)});
        }
        for (const Side& s : Join(std::move(horizontal)))
            lines.push_back({width, s.a, s.across, s.b, s.across});
        for (const Side& s : Join(std::move(vertical)))
            lines.push_back({width, s.across, s.a, s.across, s.b});
    }
    return lines;
}
