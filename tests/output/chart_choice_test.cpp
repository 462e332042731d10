// The chart page's column choice in the module report file: stored in its own section, the
// rest of the file left as it was, and mapped to grid columns with or without numbering.
#include <gtest/gtest.h>

#include "output/table/table_columns.h"
#include "output/view/chart_choice.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_records.h"
#include "support/chart_table.h"
#include "support/temp_dir.h"

namespace {

const char* const kModuleReport =
    "[Report]\nName=Часовая ведомость\nTypeH=1\n\n[Id_1]\nColWidth=80\nArchiveH=0101\n"
    "MaxIndexH=1536\n";

TEST(ChartChoice, StoredInItsOwnSectionLeavingTheRestAlone) {
    TempDir dir;
    const std::string path = dir.WriteFile("Reports/00000001.ini", kModuleReport);
    EXPECT_TRUE(ReadHiddenChartIds(path).empty());
    ASSERT_TRUE(SaveHiddenChartIds(path, {3, 12}));
    EXPECT_EQ(ReadHiddenChartIds(path), (std::vector<int>{3, 12}));
    const IniFile ini(path);
    EXPECT_EQ(ini.ReadString("Velorm", "ChartHidden", ""), "3,12");
    EXPECT_EQ(ini.ReadString("Report", "Name", ""), "Часовая ведомость");
    EXPECT_EQ(ini.ReadSection("Id_1"),
              (std::vector<std::string>{"ColWidth", "ArchiveH", "MaxIndexH"}));
    // Ticking every column again takes the section away: the file is as it was.
    ASSERT_TRUE(SaveHiddenChartIds(path, {}));
    EXPECT_FALSE(IniFile(path).SectionExists("Velorm"));
    const auto bytes = ReadWholeFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()).find("Velorm"), std::string::npos);
}

TEST(ChartChoice, MalformedEntriesAreSkipped) {
    TempDir dir;
    const std::string path =
        dir.WriteFile("m.ini", "[Velorm]\nChartHidden=2,x,,-4,99999999999,7\n");
    EXPECT_EQ(ReadHiddenChartIds(path), (std::vector<int>{2, 7}));
    EXPECT_TRUE(ReadHiddenChartIds(dir / "missing.ini").empty());
}

TEST(ChartChoice, HiddenIdentifiersLeaveTheirGridColumnsOut) {
    ReportTable table = MakeChartTable(0, EncodeDateTime(2024, 6, 5, 0, 0, 0, 0), 2,
                                       {{"Q", {}}, {"T1", {}}, {"T2", {}}});
    // Identifiers: Q 1, T1 2, T2 3 (the fixture numbers columns by their grid index).
    EXPECT_EQ(ShownChartColumns(table, {}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ShownChartColumns(table, {2}), (std::vector<int>{1, 3}));
    TempDir dir;
    ReportRecords records;
    records.RepI.ModuleReportPath = dir / "module.ini";
    AddNumberingColumn(table, records);
    EXPECT_EQ(ShownChartColumns(table, {2}), (std::vector<int>{2, 4}));
    EXPECT_TRUE(ShownChartColumns(table, {1, 2, 3}).empty());
}

}  // namespace
