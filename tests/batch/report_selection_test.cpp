// Choosing reports by module and report names, and the whole period before now.
#include "batch/quick_save/report_selection.h"

#include <gtest/gtest.h>

#include "demo/demo_world.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// The same tree is ticked by every case in turn, so each TickReports call must set every report's
// Checked anew. The second case, which names only 07A1_5678, finds the first case's ticks gone.
TEST(ReportSelection, ModulesReportsAndModuleReports) {
    TempDir dir;
    DemoWorld world;
    std::string error;
    ASSERT_TRUE(WriteDemoWorld(dir.Path(), "", world, error)) << error;
    QuickSaveTree tree = FillTree(world.modulesDir, world.reportsDir);
    // Tree order: 07A1_1234 hourly and daily, then 07A1_5678 hourly.
    struct Case {
        ReportSelection selection;
        std::vector<bool> ticked;
        std::vector<std::string> unmatched;
    };
    // An empty selection ticks every report. A bare report name matches that report in each
    // module, with or without ".ini", and "module/report" limits it to one module. Module and
    // report entries add up, and names that match nothing come back in the order given.
    const Case cases[] = {
        {{}, {true, true, true}, {}},
        {{{"07A1_5678"}, {}}, {false, false, true}, {}},
        {{{}, {"00000002"}}, {false, true, false}, {}},
        {{{}, {"00000001.ini"}}, {true, false, true}, {}},
        {{{}, {"07A1_1234/00000002"}}, {false, true, false}, {}},
        {{{"07A1_5678"}, {"07A1_1234/00000001.ini"}}, {true, false, true}, {}},
        {{{"0B12_0001"}, {"07A1_1234/00000009", "00000002"}},
         {false, true, false},
         {"0B12_0001", "07A1_1234/00000009"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TickReports(tree, c.selection), c.unmatched);
        std::vector<bool> ticked;
        for (const QuickSaveNode* report : ReportNodes(tree))
            ticked.push_back(report->Data.Checked);
        EXPECT_EQ(ticked, c.ticked);
    }
}

// Start and End bound the last whole hour, day or month that ended at or before now: at 10:30 the
// hour runs from 9:00 to 10:00, and at exactly midnight on 15 March the day is all of 14 March.
// The now of 00:20:05 on 1 March 2024 makes each kind step back over the leap day.
TEST(ReportSelection, PreviousWholePeriods) {
    const TDateTime now = EncodeDateTime(2024, 3, 1, 0, 20, 5);
    struct Case {
        PreviousPeriodKind kind;
        TDateTime now, start, end;
    };
    const Case cases[] = {
        {ppHour, EncodeDateTime(2024, 3, 15, 10, 30, 0), EncodeDateTime(2024, 3, 15, 9, 0, 0),
         EncodeDateTime(2024, 3, 15, 10, 0, 0)},
        {ppHour, now, EncodeDateTime(2024, 2, 29, 23, 0, 0), EncodeDateTime(2024, 3, 1, 0, 0, 0)},
        {ppDay, now, EncodeDateTime(2024, 2, 29, 0, 0, 0), EncodeDateTime(2024, 3, 1, 0, 0, 0)},
        {ppDay, EncodeDateTime(2024, 3, 15, 0, 0, 0), EncodeDateTime(2024, 3, 14, 0, 0, 0),
         EncodeDateTime(2024, 3, 15, 0, 0, 0)},
        {ppMonth, now, EncodeDateTime(2024, 2, 1, 0, 0, 0), EncodeDateTime(2024, 3, 1, 0, 0, 0)},
        {ppMonth, EncodeDateTime(2024, 1, 31, 23, 59, 0), EncodeDateTime(2023, 12, 1, 0, 0, 0),
         EncodeDateTime(2024, 1, 1, 0, 0, 0)},
    };
    // Comparing formatted text down to milliseconds shows failing bounds as readable dates.
    for (const Case& c : cases) {
        const QuickPeriod p = PreviousPeriod(c.kind, c.now);
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", p.Start),
                  FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", c.start));
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", p.End),
                  FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", c.end));
    }
    // An unknown name gives no value rather than a default kind.
    EXPECT_EQ(PreviousPeriodByName("previous-month"), ppMonth);
    EXPECT_EQ(PreviousPeriodByName("yesterday"), std::nullopt);
}

}  // namespace
