// Drawing a report chart with cairo and pango, and writing it as SVG or PNG.
#include "output/chart/chart_render.h"

#include <cairo-svg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "output/chart/chart_scale.h"
#include "output/chart/period_text.h"
#include "output/table/value_text.h"
#include "platform/files.h"
#include "platform/format_settings.h"

namespace {

constexpr double kTitleSize = 13;  // points
constexpr double kTextSize = 9;
// The plot starts below the title, drawn at y 8, and the completeness line, drawn at y 32.
constexpr double kPlotTop = 58;
constexpr double kBottomSpace = 56;  // time labels and the legend
constexpr double kRightSpace = 20;

enum class Align { Left, Center, Right };

// Texts of one drawing, measured and drawn through one pango layout.
class ChartText {
  public:
    // Owns one pango layout, released in the destructor. Copying is deleted so the layout is never
    // released twice.
    explicit ChartText(cairo_t* cr) : cr_(cr), layout_(pango_cairo_create_layout(cr)) {}
    ~ChartText() { g_object_unref(layout_); }
    ChartText(const ChartText&) = delete;
    ChartText& operator=(const ChartText&) = delete;

    // The font and text are set again on every call, so any size or weight can follow any other.
    // Pango extents come in PANGO_SCALE units and are turned back into points.
    double Width(const std::string& text, double size, bool bold = false) {
        Set(text, size, bold);
        PangoRectangle logical;
        pango_layout_get_extents(layout_, nullptr, &logical);
        return static_cast<double>(logical.width) / PANGO_SCALE;
    }
    // Draws text with its top at y, x being its left edge, centre or right edge.
    void Draw(double x, double y, const std::string& text, double size, Align align,
              bool bold = false) {
        // Measuring also puts the text into the layout, so show_layout then draws that same text.
        const double width = Width(text, size, bold);
        const double left = align == Align::Left     ? x
                            : align == Align::Center ? x - width / 2
                                                     : x - width;
        cairo_move_to(cr_, left, y);
        pango_cairo_show_layout(cr_, layout_);
    }

  private:
    void Set(const std::string& text, double size, bool bold) {
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, "Arial");
        pango_font_description_set_size(font, static_cast<int>(size * PANGO_SCALE));
        pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(layout_, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    }

    cairo_t* cr_;
    PangoLayout* layout_;
};

void SetColor(cairo_t* cr, const ChartColor& c, double alpha = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

const ChartColor& SeriesColor(int place) {
    // Places beyond the 12 colours wrap around; for example, place 13 gets colour 1.
    return ChartPalette()[static_cast<size_t>(place) % ChartPalette().size()];
}

// Where rows and values land in the plot box.
struct PlotBox {
    double left, top, right, bottom;
    int rows;
    ChartScale scale;

    // The width is shared equally among the rows, and max guards against zero rows. For example,
    // left 50, right 780 and 24 rows give slots of about 30.4 points.
    double Slot() const { return (right - left) / std::max(rows, 1); }
    double RowLeft(int row) const { return left + row * Slot(); }  // row 0 … n − 1
    double RowCentre(int row) const { return RowLeft(row) + Slot() / 2; }
    // Maps scale.Low to the bottom edge and scale.High to the top. For example, with Low 0, High
    // 100, top 58 and bottom 544, the value 25 lands at 544 − 0.25 × 486 = 422.5.
    double Y(double value) const {
        return bottom - (value - scale.Low) / (scale.High - scale.Low) * (bottom - top);
    }
};

std::string TickText(const ChartScale& scale, double value) {
    const ValueFormat format = ParseValueFormat("%1." + std::to_string(scale.Decimals) + "f");
    // Values within a billionth of a step of zero print as 0, so rounding residue such as −1e−17
    // does not show as "-0.0".
    return FormatValue(format, std::abs(value) < scale.Step * 1e-9 ? 0.0 : value,
                       CurrentFormatSettings().DecimalSeparator);
}

void DrawRunShading(cairo_t* cr, const PlotBox& box, const GapSummary& gaps) {
    for (const GapRun& run : gaps.Runs) {
        SetColor(cr, run.Fill == RowFill::Empty ? kEmptyRunShade : kPartialRunShade,
                 kRunShadeAlpha);
        // Runs count rows from 1, so the shading starts at RowLeft(First − 1) and ends at
        // RowLeft(Last). For example, a run of rows 3 to 5 covers three slots.
        cairo_rectangle(cr, box.RowLeft(run.First - 1), box.top,
                        box.RowLeft(run.Last) - box.RowLeft(run.First - 1), box.bottom - box.top);
        cairo_fill(cr);
    }
}

void DrawValueAxis(cairo_t* cr, ChartText& text, const PlotBox& box) {
    cairo_set_line_width(cr, 1);
    for (const double tick : box.scale.Ticks) {
        // Rounding and adding 0.5 puts the 1-point line on a pixel centre, so it stays sharp.
        const double y = std::round(box.Y(tick)) + 0.5;
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, box.left, y);
        cairo_line_to(cr, box.right, y);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        text.Draw(box.left - 6, y - 7, TickText(box.scale, tick), kTextSize, Align::Right);
    }
}

void DrawTimeAxis(cairo_t* cr, ChartText& text, const PlotBox& box, const ChartData& chart) {
    if (chart.Times.empty())
        return;
    const double labelWidth =
        text.Width(PeriodStartText(chart.Kind, chart.Times.front()), kTextSize) + 16;
    const int every =
        std::max(1, static_cast<int>(std::ceil(labelWidth / std::max(box.Slot(), 1e-6))));
    cairo_set_line_width(cr, 1);
    for (int row = 0; row < box.rows; row += every) {
        const double x = std::round(box.RowCentre(row)) + 0.5;
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_move_to(cr, x, box.bottom);
        cairo_line_to(cr, x, box.bottom + 4);
        cairo_stroke(cr);
        const Align align =
            row == 0 && box.RowCentre(0) - labelWidth / 2 < 0 ? Align::Left : Align::Center;
        text.Draw(x, box.bottom + 6, PeriodStartText(chart.Kind, chart.Times[row]), kTextSize,
                  align);
    }
}

// A mark pointing up at the top edge: a value too large for the table.
void DrawOverflowMark(cairo_t* cr, double x, double top) {
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x - 4, top + 7);
    cairo_line_to(cr, x + 4, top + 7);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A gap or overflow point (not finite) breaks the line. Each run of consecutive numbers becomes
// one path, stroked at its last point. A number with no neighbours is drawn as a small circle.
void DrawLine(cairo_t* cr, const PlotBox& box, const std::vector<double>& values) {
    const auto isNumber = [&](int i) {
        return i >= 0 && i < static_cast<int>(values.size()) && std::isfinite(values[i]);
    };
    cairo_set_line_width(cr, 1.5);
    // Bevel joins stroke several times faster than round ones and look the same at this width.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        if (!isNumber(i))
            continue;
        const double x = box.RowCentre(i), y = box.Y(values[i]);
        if (isNumber(i - 1))
            cairo_line_to(cr, x, y);
        else
            cairo_move_to(cr, x, y);
        if (!isNumber(i + 1)) {
            if (!isNumber(i - 1)) {  // a lone point between gaps
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, 2, 0, 2 * M_PI);
            }
            cairo_stroke(cr);
        }
    }
}

void DrawBars(cairo_t* cr, const PlotBox& box, const std::vector<double>& values, size_t index,
              size_t count) {
    // The bars of one row share 80% of its slot, with 10% left on each side. Series index s sits
    // at offset s × width; for example, a slot of 30 with 3 series gives bars 8 wide, and the
    // second bar starts at RowLeft + 3 + 8.
    const double group = box.Slot() * 0.8;
    const double width = group / static_cast<double>(count);
    // Bars grow from 0, or from the edge of the scale nearest to 0 when 0 lies outside it.
    const double base = box.Y(std::clamp(0.0, box.scale.Low, box.scale.High));
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        if (!std::isfinite(values[i]))
            continue;
        const double x = box.RowLeft(i) + box.Slot() * 0.1 + width * static_cast<double>(index);
        const double y = box.Y(values[i]);
        cairo_rectangle(cr, x, std::min(y, base), width, std::abs(base - y));
    }
    // All the bars of one series are filled in a single call.
    cairo_fill(cr);
}

void DrawSeries(cairo_t* cr, const PlotBox& box, const ChartData& chart) {
    // Save and restore keep the clip and the antialias setting to the series only. The frame, time
    // axis and legend drawn afterwards are not clipped.
    cairo_save(cr);
    // A clip on whole pixels and the fast antialiasing keep thousands of points cheap to draw.
    const double left = std::floor(box.left), top = std::floor(box.top) - 1;
    // The clip is the plot box widened to whole pixels, plus one pixel above and one below.
    cairo_rectangle(cr, left, top, std::ceil(box.right) - left, std::ceil(box.bottom) + 1 - top);
    cairo_clip(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    for (size_t s = 0; s < chart.Series.size(); ++s) {
        const std::vector<double>& values = chart.Series[s].Values;
        SetColor(cr, SeriesColor(chart.Series[s].Place));
        if (chart.Bars)
            DrawBars(cr, box, values, s, chart.Series.size());
        else
            DrawLine(cr, box, values);
        // Overflow marks use the series colour and sit at the top edge over the row, whether the
        // series is drawn as lines or as bars.
        for (int i = 0; i < static_cast<int>(values.size()); ++i)
            if (IsChartOverflow(values[i]))
                DrawOverflowMark(cr, box.RowCentre(i), box.top);
    }
    cairo_restore(cr);
}

// One legend entry: a swatch and its text; the x of the next entry.
double LegendEntry(cairo_t* cr, ChartText& text, double x, double y, const ChartColor& color,
                   double alpha, const std::string& label) {
    SetColor(cr, color, alpha);
    cairo_rectangle(cr, x, y + 3, 11, 11);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text.Draw(x + 15, y, label, kTextSize, Align::Left);
    // The next entry starts after the 11-point swatch, a 4-point gap, the text and 18 points of
    // space.
    return x + 15 + text.Width(label, kTextSize) + 18;
}

void DrawLegend(cairo_t* cr, ChartText& text, const ChartData& chart, const GapSummary& gaps,
                const ChartLook& look, double left) {
    // The legend sits on one line, 24 points above the bottom of the picture.
    const double y = look.Height - 24;
    double x = left;
    for (size_t s = 0; s < chart.Series.size(); ++s)
        x = LegendEntry(cr, text, x, y, SeriesColor(chart.Series[s].Place), 1,
                        chart.Series[s].Title);
    const auto has = [&](RowFill fill) {
        return std::any_of(gaps.Runs.begin(), gaps.Runs.end(),
                           [fill](const GapRun& r) { return r.Fill == fill; });
    };
    // The shading entries appear only when a run of that kind exists. Their swatches use twice the
    // shading alpha.
    if (has(RowFill::Empty))
        x = LegendEntry(cr, text, x, y, kEmptyRunShade, kRunShadeAlpha * 2, "нет данных");
    if (has(RowFill::Partial))
        LegendEntry(cr, text, x, y, kPartialRunShade, kRunShadeAlpha * 2, "неполные строки");
}

// The cairo write callback, used for both the SVG stream and the PNG stream. It appends to a
// std::string and always reports success.
cairo_status_t AppendBytes(void* target, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

bool EndsWithSvg(const std::string& path) {
    // OR-ing 0x20 lowers ASCII capitals and leaves "." unchanged, so ".SVG" matches too.
    return path.size() >= 4 && std::equal(path.end() - 4, path.end(), ".svg",
                                          [](char a, char b) { return (a | 0x20) == b; });
}

}  // namespace

const std::array<ChartColor, 12>& ChartPalette() {
    static const std::array<ChartColor, 12> palette = {{
        {0.12, 0.47, 0.71},
        {1.00, 0.50, 0.05},
        {0.17, 0.63, 0.17},
        {0.58, 0.40, 0.74},
        {0.55, 0.34, 0.29},
        {0.89, 0.47, 0.76},
        {0.50, 0.50, 0.50},
        {0.74, 0.74, 0.13},
        {0.09, 0.75, 0.81},
        {0.10, 0.16, 0.45},
        {0.39, 0.47, 0.22},
        {0.70, 0.10, 0.20},
    }};
    return palette;
}

// The steps run in a fixed order: background, title, completeness line, left margin, then shading,
// grid, series, frame, time axis and legend. Each layer is painted over the ones before it.
void DrawChart(cairo_t* cr, const ChartData& chart, const GapSummary& gaps, const ChartLook& look) {
    ChartText text(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, look.Width, look.Height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    text.Draw(look.Width / 2.0, 8, look.Title, kTitleSize, Align::Center, true);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    text.Draw(look.Width / 2.0, 32, CompletenessText(gaps), kTextSize, Align::Center);

    PlotBox box{0,
                kPlotTop,
                look.Width - kRightSpace,
                look.Height - kBottomSpace,
                static_cast<int>(chart.Times.size()),
                MakeChartScale(chart.Low, chart.High, 6, chart.Bars)};
    // box.left is still 0 here. The margin must come from the widest tick label before anything is
    // placed in the box.
    double labels = 0;
    for (const double tick : box.scale.Ticks)
        labels = std::max(labels, text.Width(TickText(box.scale, tick), kTextSize));
    // At least 40 points; for example, a widest label of 52 gives a margin of 66.
    box.left = std::max(40.0, labels + 14);

    DrawRunShading(cr, box, gaps);
    DrawValueAxis(cr, text, box);
    DrawSeries(cr, box, chart);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, std::round(box.left) + 0.5, std::round(box.top) + 0.5,
                    std::round(box.right - box.left), std::round(box.bottom - box.top));
    cairo_stroke(cr);
    DrawTimeAxis(cr, text, box, chart);
    DrawLegend(cr, text, chart, gaps, look, box.left);
}

// The picture is built entirely in memory, and the file is written only after cairo reports
// success and some bytes came out. A write error leaves the error text and returns false.
bool WriteChartFile(const std::string& path, const ChartData& chart, const GapSummary& gaps,
                    const ChartLook& look, std::string& error) {
    std::string bytes;
    cairo_surface_t* surface = nullptr;
    const bool svg = EndsWithSvg(path);
    if (svg) {
        surface = cairo_svg_surface_create_for_stream(AppendBytes, &bytes, look.Width, look.Height);
        cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    } else {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, look.Width, look.Height);
    }
    cairo_t* cr = cairo_create(surface);
    DrawChart(cr, chart, gaps, look);
    cairo_destroy(cr);
    // The PNG is encoded before cairo_surface_finish, since a finished surface can no longer be
    // used.
    if (!svg)
        cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    // For SVG, finishing is what writes the rest of the document into bytes.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS || bytes.empty()) {
        error = "cannot draw the chart: " + std::string(cairo_status_to_string(status));
        return false;
    }
    if (!WriteFileAtomic(path, bytes)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool WriteTableChart(const std::string& path, const ReportTable& table,
                     const std::vector<int>& columns, const ChartLook& look, std::string& error) {
    // The chart data and the gap summary are both built from this one table.
    return WriteChartFile(path, BuildChartData(table, columns), SummariseGaps(table), look, error);
}
