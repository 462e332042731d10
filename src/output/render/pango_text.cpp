// Text measuring and drawing with pango over one shared context.
#include "output/render/pango_text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "output/render/frame_lines.h"

namespace {

// One pango context for all layouts: page units are 1/96 inch, metrics are not hinted so
// text measures the same at every scale and on every surface.
class SharedPango {
  public:
    SharedPango() {
        options_ = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options_, CAIRO_ANTIALIAS_GRAY);
        context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
        pango_cairo_context_set_resolution(context_, 96);
        pango_cairo_context_set_font_options(context_, options_);
        layout_ = pango_layout_new(context_);
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        glyphs_ = pango_glyph_string_new();
    }
    SharedPango(const SharedPango&) = delete;
    SharedPango& operator=(const SharedPango&) = delete;

    const cairo_font_options_t* Options() const { return options_; }

    // The shared layout set up for the text, font, width and alignment.
    PangoLayout* Layout(const FontSpec& font, const std::string& text, double textWidth,
                        TextAlign align) {
        pango_layout_set_font_description(layout_, Font(font));
        pango_layout_set_width(layout_, int(std::max(1.0, textWidth) * PANGO_SCALE));
        pango_layout_set_alignment(layout_, align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                            : align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                        : PANGO_ALIGN_LEFT);
        pango_layout_set_text(layout_, text.data(), int(text.size()));
        return layout_;
    }

    // The height of a text that certainly fits on one line of the width, without laying it
    // out: printable ASCII only (one font, so one line height), and the sum of the
    // characters' own widths well inside the width (the margin covers what kerning may add).
    // nullopt for any other text.
    std::optional<double> SingleLineHeight(const FontSpec& font, const std::string& text,
                                           double textWidth) {
        if (text.empty())
            return std::nullopt;
        LineMetrics& metrics = Metrics(font);
        double width = 0;
        for (const char c : text) {
            if (c < ' ' || c > '~')
                return std::nullopt;
            double& advance = metrics.advance[size_t(c - ' ')];
            if (advance < 0)
                advance = LogicalSize(font, std::string(1, c)).first;
            width += advance;
        }
        if (width + kFitMargin > textWidth * (1 - kFitShare))
            return std::nullopt;
        return metrics.lineHeight;
    }

    // Draws a text that certainly fits on one line (see SingleLineHeight) in a box of the
    // given top and height from one shaping of its glyphs, placed where a layout would place
    // it: the line centred in the box (at least the padding below the top) and aligned within
    // textWidth from x. False, drawing nothing, for a text that needs a layout or a clip.
    bool DrawSingleLine(cairo_t* cr, const FontSpec& font, const std::string& text, double x,
                        double top, double boxHeight, double textWidth, TextAlign align) {
        const std::optional<double> height = SingleLineHeight(font, text, textWidth);
        if (!height || *height + 2 * kTextPadY > boxHeight)
            return false;
        const LineMetrics& metrics = Metrics(font);
        const PangoAnalysis& analysis = metrics.item->analysis;
        pango_shape_with_flags(text.data(), int(text.size()), text.data(), int(text.size()),
                               &analysis, glyphs_, ShapeFlags());
        const int width = pango_glyph_string_get_width(glyphs_);
        const int layoutWidth = int(std::max(1.0, textWidth) * PANGO_SCALE);
        const int offset = align == TextAlign::Right    ? layoutWidth - width
                           : align == TextAlign::Center ? (layoutWidth - width) / 2
                                                        : 0;
        cairo_move_to(cr, x + double(offset) / PANGO_SCALE,
                      top + std::max(kTextPadY, (boxHeight - *height) / 2) + metrics.baseline);
        pango_cairo_show_glyph_string(cr, analysis.font, glyphs_);
        return true;
    }

  private:
    // Room kept free before a text counts as certainly fitting.
    static constexpr double kFitMargin = 1;
    static constexpr double kFitShare = 0.02;

    // One font's single-line height and the widths of the printable ASCII characters,
    // measured when first needed (-1: not yet).
    // Also the line's baseline below its top and the font and script analysis that its text
    // is shaped with.
    struct LineMetrics {
        double lineHeight = 0;
        double baseline = 0;
        std::array<double, '~' - ' ' + 1> advance;
        PangoItem* item = nullptr;
    };

    LineMetrics& Metrics(const FontSpec& font) {
        auto key = std::make_tuple(font.name, font.size, font.style);
        auto it = metrics_.find(key);
        if (it != metrics_.end())
            return it->second;
        LineMetrics m;
        m.advance.fill(-1);
        m.lineHeight = LogicalSize(font, "0").second;
        m.baseline = double(pango_layout_get_baseline(layout_)) / PANGO_SCALE;
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs, pango_attr_font_desc_new(Font(font)));
        GList* items = pango_itemize(context_, "0", 0, 1, attrs, nullptr);
        pango_attr_list_unref(attrs);
        m.item = static_cast<PangoItem*>(items->data);
        g_list_free(items);
        return metrics_.emplace(key, m).first->second;
    }

    // Logical width and height of a text laid out without a width limit.
    std::pair<double, double> LogicalSize(const FontSpec& font, const std::string& text) {
        pango_layout_set_font_description(layout_, Font(font));
        pango_layout_set_width(layout_, -1);
        pango_layout_set_text(layout_, text.data(), int(text.size()));
        PangoRectangle logical;
        pango_layout_get_extents(layout_, nullptr, &logical);
        return {double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE};
    }

    // Glyph positions rounded as the layouts of the context round them.
    PangoShapeFlags ShapeFlags() const {
        return pango_context_get_round_glyph_positions(context_) ? PANGO_SHAPE_ROUND_POSITIONS
                                                                 : PANGO_SHAPE_NONE;
    }

    PangoFontDescription* Font(const FontSpec& wanted) {
        auto key = std::make_tuple(wanted.name, wanted.size, wanted.style);
        auto it = fonts_.find(key);
        if (it != fonts_.end())
            return it->second;
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, wanted.name.c_str());
        pango_font_description_set_size(font, int(wanted.size * PANGO_SCALE));
        pango_font_description_set_weight(
            font, wanted.style & kFontBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(
            font, wanted.style & kFontItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        fonts_.emplace(key, font);
        return font;
    }

    cairo_font_options_t* options_;
    PangoContext* context_;
    PangoLayout* layout_;
    PangoGlyphString* glyphs_;
    std::map<std::tuple<std::string, double, int>, PangoFontDescription*> fonts_;
    std::map<std::tuple<std::string, double, int>, LineMetrics> metrics_;
};

SharedPango& Pango() {
    static SharedPango pango;
    return pango;
}

double LayoutHeight(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return double(logical.height) / PANGO_SCALE;
}

void DrawText(cairo_t* cr, const TextItem& item) {
    if (item.text.empty())
        return;
    const FontSpec font{item.fontName, item.fontSize, item.fontStyle};
    if (Pango().DrawSingleLine(cr, font, item.text, item.x + kTextPadX, item.y, item.height,
                               item.width - 2 * kTextPadX, item.alignment))
        return;
    PangoLayout* layout =
        Pango().Layout(font, item.text, item.width - 2 * kTextPadX, item.alignment);
    const double textHeight = LayoutHeight(layout);
    // Text that fits needs no clip; clipping every box makes PDF output slow.
    const bool clip = textHeight + 2 * kTextPadY > item.height;
    if (clip) {
        cairo_save(cr);
        cairo_rectangle(cr, item.x, item.y, item.width, item.height);
        cairo_clip(cr);
    }
    cairo_move_to(cr, item.x + kTextPadX,
                  item.y + std::max(kTextPadY, (item.height - textHeight) / 2));
    pango_cairo_show_layout(cr, layout);
    if (clip)
        cairo_restore(cr);
}

// Strokes the frames of the items, one path per frame width.
void StrokeFrames(cairo_t* cr, const std::vector<TextItem>& items) {
    const std::vector<FrameLine> lines = FrameLines(items);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    for (size_t i = 0; i < lines.size(); ++i) {
        cairo_move_to(cr, lines[i].x0, lines[i].y0);
        cairo_line_to(cr, lines[i].x1, lines[i].y1);
        if (i + 1 == lines.size() || lines[i + 1].width != lines[i].width) {
            cairo_set_line_width(cr, lines[i].width);
            cairo_stroke(cr);
        }
    }
}

}  // namespace

double TextBoxHeight(const FontSpec& font, const std::string& text, double boxWidth) {
    if (const auto height = Pango().SingleLineHeight(font, text, boxWidth - 2 * kTextPadX))
        return *height + 2 * kTextPadY;
    PangoLayout* layout = Pango().Layout(font, text, boxWidth - 2 * kTextPadX, TextAlign::Left);
    return LayoutHeight(layout) + 2 * kTextPadY;
}

void DrawPage(cairo_t* cr, const PreparedPage& page) {
    cairo_set_font_options(cr, Pango().Options());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, page.width, page.height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const TextItem& item : page.items)
        DrawText(cr, item);
    StrokeFrames(cr, page.items);
}
