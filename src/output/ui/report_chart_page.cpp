// The page "График" of the report view window: series, shading of missing rows, hover texts,
// zoom and the choice of columns.
#include "output/ui/report_chart_page.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <utility>

#include "output/chart/chart_data.h"
#include "output/chart/chart_render.h"
#include "output/chart/chart_scale.h"
#include "output/chart/gap_summary.h"
#include "output/chart/period_text.h"
#include "output/view/chart_choice.h"

namespace {

// Pixels of the time axis per label.
constexpr double kLabelSpacing = 120;

// The colour's components are passed to fromRgbF as they are, which expects values from 0 to 1.
// alpha defaults to fully opaque.
QColor ToQColor(const ChartColor& c, double alpha = 1) {
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g),
                            static_cast<float>(c.b), static_cast<float>(alpha));
}

// Colours cycle through the palette by place; with a palette of 8, place 9 gets colour 1.
QColor SeriesColor(int place) {
    return ToQColor(ChartPalette()[static_cast<size_t>(place) % ChartPalette().size()]);
}

// Every series of the chart past the first of its kind keeps out of the legend.
void HideLegendMarker(QChart* chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

// A two-point horizontal line at height y. A pair of these, at the top and bottom of the scale,
// bound each shaded area.
QLineSeries* EdgeLine(double first, double last, double y) {
    auto* line = new QLineSeries;
    line->append(first, y);
    line->append(last, y);
    return line;
}

}  // namespace

ReportChartView::ReportChartView(ReportChartPage* page) : QChartView(page), page_(page) {
    setRenderHint(QPainter::Antialiasing);
}

// at is the row under the cursor. Wheel up narrows the shown rows to 0.8 of their width, wheel
// down widens them by 1.25, and at keeps its place on screen. For example, rows 0 to 100 with the
// cursor in the middle become 10 to 90. A wheel without vertical motion, or an empty plot, is
// ignored so the parent can use the event. ShowRows clamps the result.
void ReportChartView::wheelEvent(QWheelEvent* event) {
    const QRectF plot = chart()->plotArea();
    const double first = page_->FirstShownRow(), last = page_->LastShownRow();
    if (plot.width() <= 0 || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    const double at = first + (event->position().x() - plot.left()) / plot.width() * (last - first);
    const double factor = event->angleDelta().y() > 0 ? 0.8 : 1.25;
    page_->ShowRows(at - (at - first) * factor, at + (last - at) * factor);
    event->accept();
}

// The column boxes sit in a sideways-only scroll strip. Its height is fixed to the boxes' size
// hint plus a margin, so the strip never grows with the window. The chart view takes the stretch.
ReportChartPage::ReportChartPage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabChart");
    LabelGaps = new QLabel(this);
    LabelGaps->setObjectName("LabelGaps");
    LabelGaps->setWordWrap(true);
    ButtonResetZoom = new QPushButton("Сбросить масштаб", this);
    ButtonResetZoom->setObjectName("ButtonResetZoom");
    connect(ButtonResetZoom, &QPushButton::clicked, this, [this] { ResetZoom(); });
    View = new ReportChartView(this);
    View->setObjectName("ChartView");
    View->setChart(new QChart);

    auto* boxesWidget = new QWidget;
    boxes_ = new QHBoxLayout(boxesWidget);
    boxes_->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(boxesWidget);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(boxesWidget->sizeHint().height() + 24);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* top = new QHBoxLayout;
    top->addWidget(LabelGaps, 1);
    top->addWidget(ButtonResetZoom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(scroll);
    layout->addWidget(View, 1);
}

// Only the pointer is kept, so the table must stay alive while the page shows it. Drawing is
// deferred through stale_ while the page is hidden, and showEvent draws it later.
void ReportChartPage::ShowTable(const ReportTable* table, const std::vector<int>& hiddenIds) {
    table_ = table;
    hidden_ = hiddenIds;
    FillColumnBoxes();
    LabelGaps->setText(table_ && table_->Periods > 0
                           ? QString::fromStdString(CompletenessText(SummariseGaps(*table_)))
                           : QString());
    stale_ = true;
    if (isVisible())
        Draw();
}

void ReportChartPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_)
        Draw();
}

// Deleting a box also removes it from the layout. boxColumns_ runs parallel to ColumnBoxes, index
// for index. A box starts checked when its grid column is among the shown columns.
void ReportChartPage::FillColumnBoxes() {
    for (QCheckBox* box : ColumnBoxes)
        delete box;
    ColumnBoxes.clear();
    boxColumns_ = table_ ? ChartColumns(*table_) : std::vector<int>{};
    const std::vector<int> shown =
        table_ ? ShownChartColumns(*table_, hidden_) : std::vector<int>{};
    for (const int column : boxColumns_) {
        auto* box = new QCheckBox(QString::fromStdString(table_->Columns[column].Title));
        box->setObjectName(QString("ChartColumn%1").arg(column));
        box->setChecked(std::find(shown.begin(), shown.end(), column) != shown.end());
        connect(box, &QCheckBox::toggled, this, [this] { BoxToggled(); });
        // Inserting at the box count keeps every box ahead of the stretch. The stretch is added
        // only while the layout holds nothing but boxes, so it is added at most once.
        boxes_->insertWidget(static_cast<int>(ColumnBoxes.size()), box);
        ColumnBoxes.push_back(box);
    }
    if (boxes_->count() == static_cast<int>(ColumnBoxes.size()))
        boxes_->addStretch(1);
}

// hidden_ is rebuilt from every unchecked box and holds column ids, not grid column indexes. This
// relies on table_ being set, which holds whenever boxes exist. Listeners get the new list before
// the chart is redrawn.
void ReportChartPage::BoxToggled() {
    hidden_.clear();
    for (size_t i = 0; i < ColumnBoxes.size(); ++i)
        if (!ColumnBoxes[i]->isChecked())
            hidden_.push_back(ColumnIdOfGridColumn(table_->Ids, boxColumns_[i]));
    if (ChoiceChanged)
        ChoiceChanged(hidden_);
    Draw();
}

// The new chart is always swapped in, even when empty, and the old chart is deleted only after the
// view lets go of it.
void ReportChartPage::Draw() {
    stale_ = false;
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The chart is put in the view once it is complete: series added to a shown chart each
    // lay out every series again.
    const auto show = [this, chart] {
        QChart* old = View->chart();
        View->setChart(chart);
        delete old;
    };
    if (!table_ || table_->Periods == 0) {
        show();
        return;
    }

    const ChartData data = BuildChartData(*table_, ShownChartColumns(*table_, hidden_));
    const GapSummary gaps = SummariseGaps(*table_);
    const ChartScale scale = MakeChartScale(data.Low, data.High, 6, data.Bars);
    const int rows = table_->Periods;
    // The x range from -0.5 to rows - 0.5 centres each row index in its own slot, the same slots
    // bars use; 24 rows give -0.5 to 23.5.
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(-0.5, rows - 0.5);
    x->setGridLineVisible(false);
    auto* y = new QValueAxis;
    y->setRange(scale.Low, scale.High);
    y->setTickCount(static_cast<int>(scale.Ticks.size()));
    y->setLabelFormat(QString("%.%1f").arg(scale.Decimals));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    const auto add = [&](QAbstractSeries* series) {
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    };

    // A run with First 3 and Last 5 shades x from 1.5 to 4.5, the slots of row indexes 2 to 4.
    // std::exchange returns the old flag, so only the first run of each fill keeps its legend
    // marker.
    bool emptyNamed = false, partialNamed = false;
    for (const GapRun& run : gaps.Runs) {
        const bool empty = run.Fill == RowFill::Empty;
        auto* shade = new QAreaSeries(EdgeLine(run.First - 1.5, run.Last - 0.5, scale.High),
                                      EdgeLine(run.First - 1.5, run.Last - 0.5, scale.Low));
        shade->setName(empty ? "нет данных" : "неполные строки");
        shade->setPen(Qt::NoPen);
        shade->setBrush(ToQColor(empty ? kEmptyRunShade : kPartialRunShade, kRunShadeAlpha));
        add(shade);
        if (std::exchange(empty ? emptyNamed : partialNamed, true))
            HideLegendMarker(chart, shade);
    }

    // In bar mode a missing value is drawn as a zero-height bar, so every set has one value per
    // row.
    QBarSeries* bars = data.Bars ? new QBarSeries : nullptr;
    for (size_t s = 0; s < data.Series.size(); ++s) {
        const ChartSeries& series = data.Series[s];
        const QString name = QString::fromStdString(series.Title);
        const QColor color = SeriesColor(series.Place);
        const int column = series.Column;
        auto* marks = new QScatterSeries;  // overflow points, and lone points of a line
        marks->setColor(color);
        marks->setBorderColor(color);
        marks->setMarkerSize(7);
        auto* overflow = new QScatterSeries;
        overflow->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
        overflow->setColor(color);
        overflow->setBorderColor(color);
        overflow->setMarkerSize(11);
        // Indexes outside the rows count as not numbers, so the run scan below stops at the last
        // row.
        const auto isNumber = [&](int i) {
            return i >= 0 && i < rows && std::isfinite(series.Values[i]);
        };
        if (bars) {
            auto* set = new QBarSet(name);
            set->setColor(color);
            set->setBorderColor(color);
            QList<qreal> values;
            values.reserve(rows);
            for (int i = 0; i < rows; ++i)
                values.append(isNumber(i) ? series.Values[i] : 0.0);
            set->append(values);
            connect(set, &QBarSet::hovered, this, [this, column](bool on, int index) {
                if (on)
                    ShowPointTip(column, index);
                else
                    QToolTip::hideText();
            });
            bars->append(set);
        } else {
            bool named = false;
            // Consecutive finite values become one line series each, so gaps are never bridged; a
            // single finite value between gaps becomes a mark. For example, [1, nan, 2, 3, nan, 4]
            // gives a mark at 0, a line over 2–3 and a mark at 5. Only the first line keeps a
            // legend marker.
            for (int i = 0; i < rows;) {
                if (!isNumber(i)) {
                    ++i;
                    continue;
                }
                int end = i;
                while (isNumber(end + 1))
                    ++end;
                if (end == i) {
                    marks->append(i, series.Values[i]);
                } else {
                    QList<QPointF> points;
                    points.reserve(end - i + 1);
                    for (int k = i; k <= end; ++k)
                        points.append(QPointF(k, series.Values[k]));
                    auto* line = new QLineSeries;
                    line->replace(points);
                    line->setName(name);
                    // One pixel wide: the raster engine draws such lines directly, wider ones
                    // through an outline that costs several times as much.
                    line->setPen(QPen(color, 1));
                    connect(line, &QLineSeries::hovered, this,
                            [this, column](const QPointF& p, bool on) {
                                if (on)
                                    ShowPointTip(column, static_cast<int>(std::lround(p.x())));
                                else
                                    QToolTip::hideText();
                            });
                    add(line);
                    if (std::exchange(named, true))
                        HideLegendMarker(chart, line);
                }
                i = end + 1;
            }
            // With no line drawn, the marks carry the name so the series still shows once in the
            // legend.
            if (!named)
                marks->setName(name);
        }
        // Overflow triangles sit at the top of the scale whatever the stored value is.
        for (int i = 0; i < rows; ++i)
            if (IsChartOverflow(series.Values[i]))
                overflow->append(i, scale.High);
        // An empty scatter series is never added to the chart, so it is deleted here. The overflow
        // series and unnamed marks stay out of the legend.
        for (QScatterSeries* points : {marks, overflow}) {
            if (points->count() == 0) {
                delete points;
                continue;
            }
            connect(points, &QScatterSeries::hovered, this,
                    [this, column](const QPointF& p, bool on) {
                        if (on)
                            ShowPointTip(column, static_cast<int>(std::lround(p.x())));
                        else
                            QToolTip::hideText();
                    });
            add(points);
            if (points == overflow || points->name().isEmpty())
                HideLegendMarker(chart, points);
        }
    }
    if (bars) {
        bars->setBarWidth(0.8);
        add(bars);
    }
    // LabelTimeAxis reads the axes through View->chart(), so it must run after the new chart is in
    // the view.
    show();
    LabelTimeAxis();
}

void ReportChartPage::ResetZoom() {
    if (table_)
        ShowRows(-0.5, table_->Periods - 0.5);
}

// The width is clamped between 2 rows (or the whole table, if smaller) and the whole table. first
// is then clamped so the window stays inside it. With 10 periods, a request for 8 to 12 keeps
// width 4 and shifts to 5.5–9.5.
void ReportChartPage::ShowRows(double first, double last) {
    if (!table_ || table_->Periods == 0)
        return;
    const double low = -0.5, high = table_->Periods - 0.5;
    const double width = std::clamp(last - first, std::min(2.0, high - low), high - low);
    first = std::clamp(first, low, high - width);
    for (QAbstractAxis* axis : View->chart()->axes(Qt::Horizontal))
        static_cast<QValueAxis*>(axis)->setRange(first, first + width);
    LabelTimeAxis();
}

// Without an x axis, as on an empty chart, both this and LastShownRow report 0.
double ReportChartPage::FirstShownRow() const {
    const QList<QAbstractAxis*> axes = View->chart()->axes(Qt::Horizontal);
    return axes.isEmpty() ? 0 : static_cast<QValueAxis*>(axes.front())->min();
}

double ReportChartPage::LastShownRow() const {
    const QList<QAbstractAxis*> axes = View->chart()->axes(Qt::Horizontal);
    return axes.isEmpty() ? 0 : static_cast<QValueAxis*>(axes.front())->max();
}

// Labels the rows the time axis shows, about one per kLabelSpacing pixels.
void ReportChartPage::LabelTimeAxis() {
    // Old labels are removed first. step counts rows per label: 100 shown rows on a 960-pixel
    // view, with 880 usable pixels, give ceil(100·120/880) = 14. The usable width never drops
    // below one spacing.
    const QList<QAbstractAxis*> axes = View->chart()->axes(Qt::Horizontal);
    if (axes.isEmpty() || !table_)
        return;
    auto* x = static_cast<QCategoryAxis*>(axes.front());
    for (const QString& label : x->categoriesLabels())
        x->remove(label);
    const double first = x->min(), last = x->max();
    const double pixels = std::max(View->width() - 80.0, kLabelSpacing);
    const int step =
        std::max(1, static_cast<int>(std::ceil((last - first) * kLabelSpacing / pixels)));
    const std::vector<TDateTime> times = PeriodStarts(table_->Kind, table_->Start, table_->Periods);
    x->setStartValue(first);
    // The first label half a step in, so that it is not cut at the axis's left end.
    for (int row = std::max(0, static_cast<int>(std::ceil(first + step / 2.0)));
         row <= last && row < table_->Periods; row += step)
        x->append(QString::fromStdString(PeriodStartText(table_->Kind, times[row])), row);
}

// The tip shows cell text as the table shows it, not the raw series value. The table's Cell takes
// row + 1 for the chart's row index row, and out-of-range rows are ignored.
void ReportChartPage::ShowPointTip(int column, int row) {
    if (!table_ || row < 0 || row >= table_->Periods)
        return;
    const QString text = QString::fromStdString(table_->Cell(table_->DateColumn(), row + 1)) +
                         "\n" + QString::fromStdString(table_->Columns[column].Title) + ": " +
                         QString::fromStdString(table_->Cell(column, row + 1));
    QToolTip::showText(QCursor::pos(), text, View);
}
