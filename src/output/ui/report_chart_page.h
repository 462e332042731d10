// The report view window's page "График": the chart of the report just read, drawn with Qt
// Charts from what output/chart computes, with the choice of columns and the zoom.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <QtCharts/QChartView>
#include <functional>
#include <vector>

#include "output/table/report_table.h"

class QHBoxLayout;
class ReportChartPage;

// The chart view: the mouse wheel zooms the time axis around the pointer.
class ReportChartView : public QChartView {
  public:
    explicit ReportChartView(ReportChartPage* page);

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    ReportChartPage* page_;
};

class ReportChartPage : public QWidget {
    Q_OBJECT
  public:
    explicit ReportChartPage(QWidget* parent = nullptr);

    // Shows the chart of table (kept by the caller while shown) without the report columns whose
    // identifiers are hidden; drawn at once when the page is visible, else when it is shown.
    void ShowTable(const ReportTable* table, const std::vector<int>& hiddenIds);
    // The chart's time axis over all rows again.
    void ResetZoom();
    // Shows rows first … last (0 … n − 1, fractions allowed) on the time axis, kept inside
    // the rows.
    void ShowRows(double first, double last);
    double FirstShownRow() const;
    double LastShownRow() const;

    // Called with the identifiers of the unticked columns when the user changes the choice.
    std::function<void(const std::vector<int>& hiddenIds)> ChoiceChanged;

    QLabel* LabelGaps;                    // the completeness line
    QPushButton* ButtonResetZoom;         // "Сбросить масштаб"
    std::vector<QCheckBox*> ColumnBoxes;  // one per report column, in grid order
    ReportChartView* View;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Draw();
    void FillColumnBoxes();
    void BoxToggled();
    void LabelTimeAxis();
    void ShowPointTip(int column, int row);

    const ReportTable* table_ = nullptr;
    std::vector<int> hidden_;
    std::vector<int> boxColumns_;  // grid column of each box
    QHBoxLayout* boxes_;
    bool stale_ = false;
};
