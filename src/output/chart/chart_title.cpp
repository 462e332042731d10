// Chart titles.
#include "output/chart/chart_title.h"

#include "output/chart/period_text.h"

std::string ChartTitle(const std::string& moduleName, const std::string& reportName,
                       const ReportTable& table) {
    // The end is the start of the period after the last row. For example, six hourly rows from
    // 00:00 end at 06:00.
    TDateTime end = table.Start;
    for (int row = 0; row < table.Periods; ++row)
        end = NextPeriod(table.Kind, end);
    // The parts are joined by " · ", and empty names are skipped. The period part is never empty
    // because it always holds " – ".
    std::string title;
    for (const std::string& part :
         {moduleName, reportName,
          PeriodStartText(table.Kind, table.Start) + " – " + PeriodStartText(table.Kind, end)})
        if (!part.empty())
            title += (title.empty() ? "" : " · ") + part;
    return title;
}
