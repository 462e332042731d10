// The flash reading flow over the demo world: the table it builds and its result codes.
#include <gtest/gtest.h>

#include "demo/demo_world.h"
#include "model/flash/find_archive_files.h"
#include "model/flash/read_archive.h"
#include "output/reading/read_from_flash.h"
#include "output/table/build_table.h"
#include "output/table/period.h"
#include "output/table/report_table.h"
#include "output/table/result_codes.h"
#include "output/table/table_values.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_columns.h"
#include "reports/report_keys.h"
#include "support/temp_dir.h"

namespace {

class FlashReading : public ::testing::Test {
  protected:
    void SetUp() override {
        CurrentFormatSettings() = FormatSettings{};
        std::string error;
        ASSERT_TRUE(WriteDemoWorld(dir.Path(), "", world, error)) << error;
        records.RepI.ModuleDir = world.reports.ModuleDir;
        UseForm(0);
    }
    // The demo's hourly (0) or daily (1) form, read for the archive kind it is set up for.
    void UseForm(int kind) {
        const std::string& form = world.reports.ModuleReports.at(kind);
        records.RepI.ModuleReportPath = form;
        records.RepI.DescriptorPath = JoinPath(world.reportsDir, ExtractFileName(form));
        records.RepI.ArchiveKind = kind;
    }
    ReadingResult Read(TDateTime from, TDateTime to) {
        return ReadFromFlash(table, records, from, to, [this](int p) { percents.push_back(p); });
    }
    TempDir dir;
    DemoWorld world;
    ReportRecords records;
    ReportTable table;
    std::vector<int> percents;
};

TEST_F(FlashReading, BuildsTheHourlyTable) {
    const ReadingResult r =
        Read(EncodeDateTime(2024, 3, 10, 0, 30, 0), EncodeDateTime(2024, 3, 11, 0, 0, 0));
    ASSERT_EQ(r.Code, 0) << r.Message;
    EXPECT_TRUE(records.Loaded);
    ASSERT_EQ(table.RowCount(), 24 + 2);
    EXPECT_EQ(table.Columns.size(), 4u);  // the date and the three columns of the form
    EXPECT_EQ(table.Cell(0, 1), "10.03.24   00:00");
    int numbers = 0;
    for (size_t c = 1; c < table.Columns.size(); ++c)
        for (int row = 1; row <= table.Periods; ++row)
            numbers += table.Cell(static_cast<int>(c), row).find(',') != std::string::npos;
    EXPECT_GT(numbers, 60);
    EXPECT_FALSE(table.Cell(1, table.SummaryRow()).empty());
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
}

// The built table with its value cells filled again the plain way: each column's block read
// from each file on its own, each record's label made and looked up on its own, each value
// formatted from the column's format text.
ReportTable LabelByLabel(const ReportTable& built, ReportRecords records,
                         const std::string& flashDir, TDateTime from, TDateTime to) {
    const int kind = records.RepI.ArchiveKind;
    const TDateTime start = PeriodStart(kind, 1, from), end = PeriodStart(kind, 5, to);
    const IniFile descriptor(records.RepI.DescriptorPath);
    const IniFile module(records.RepI.ModuleReportPath);
    ReportTable table = built;
    int grid = table.DateColumn();
    for (int i = 0; i < records.RepO.ColumnCount; ++i) {
        if (!LoadColumn(descriptor, module, i, records))
            continue;
        const S_colO column = records.ColO;
        ++grid;
        for (int row = 1; row <= table.Periods; ++row)
            table.Columns[grid].Cells[row] = " - ";
        for (const std::string& file : FindArchiveFiles(flashDir, kind, start, end).List) {
            const ArchiveReading r =
                ReadArchiveFile(file, static_cast<uint16_t>(column.ArchiveParam), kind, start, end);
            for (size_t k = 0; k < r.Count(); ++k) {
                const int row = RowForTime(table, r.Times[k]);
                if (row < kNoRow)
                    PutValue(table, grid, row, r.Values[k], ParseValueFormat(column.Format));
            }
        }
        PutSummary(table, grid, column.Summary, ParseValueFormat(column.Format));
    }
    return table;
}

TEST_F(FlashReading, RowLookupGivesTheTableOfLabelByLabelMatching) {
    const struct {
        int kind;
        TDateTime from, to;
    } cases[] = {
        // Hourly over the leap day and the end of February.
        {0, EncodeDateTime(2024, 2, 27, 22, 0, 0), EncodeDateTime(2024, 3, 1, 3, 0, 0)},
        // Daily over the same days and into March.
        {1, EncodeDateTime(2024, 2, 20, 0, 0, 0), EncodeDateTime(2024, 3, 5, 0, 0, 0)},
    };
    const std::string flashDir =
        IniFile(world.reports.LinkPath).ReadString(kSecCommon, kKeyWayFlash, "");
    for (const auto& c : cases) {
        UseForm(c.kind);
        const ReadingResult r = Read(c.from, c.to);
        ASSERT_EQ(r.Code, 0) << r.Message;
        const ReportTable expected = LabelByLabel(table, records, flashDir, c.from, c.to);
        ASSERT_EQ(table.Columns.size(), expected.Columns.size());
        int numbers = 0;
        for (size_t col = 0; col < table.Columns.size(); ++col)
            for (int row = 0; row < table.RowCount(); ++row) {
                const std::string& cell = table.Cell(static_cast<int>(col), row);
                EXPECT_EQ(cell, expected.Cell(static_cast<int>(col), row))
                    << "kind " << c.kind << ", column " << col << ", row " << row;
                numbers += row > 0 && col > 0 && cell.find(',') != std::string::npos;
            }
        EXPECT_GT(numbers, table.Periods) << "kind " << c.kind;
    }
}

TEST_F(FlashReading, AbsurdArchiveDepthLeavesTheColumnOut) {
    IniFile module(records.RepI.ModuleReportPath);
    const std::string section = module.ReadSections().back();
    module.WriteInteger(section, std::string(kKeyMaxIndex) + "H", 1'000'000'000);
    ASSERT_TRUE(module.Save());
    const ReadingResult r =
        Read(EncodeDateTime(2024, 3, 10, 0, 0, 0), EncodeDateTime(2024, 3, 10, 5, 0, 0));
    ASSERT_EQ(r.Code, 0) << r.Message;
    EXPECT_EQ(table.Columns.size(), 3u);
}

// A form with more column sections than any blank has is refused with a message before the
// table is touched, however many of them the module report file assigns.
TEST_F(FlashReading, FormWithTooManyColumnsIsRefused) {
    const TDateTime day = EncodeDateTime(2024, 3, 10, 0, 0, 0);
    ASSERT_EQ(Read(day, day + 1).Code, 0);
    const size_t columnsBefore = table.Columns.size();

    IniFile descriptor(records.RepI.DescriptorPath);
    const std::string first = ColumnSection(0);
    const int count = static_cast<int>(kMaxReportColumns) + 1;
    descriptor.WriteInteger(kSecReport, kKeyColumns, count);
    for (int i = 1; i < count; ++i)
        descriptor.WriteInteger(ColumnSection(i), kKeyId, descriptor.ReadInteger(first, kKeyId, 0));
    ASSERT_TRUE(descriptor.Save());

    const ReadingResult r = Read(day, day + 1);
    EXPECT_EQ(r.Code, rrNoColumns);
    EXPECT_NE(r.Message.find("Отчетная форма содержит 501 колонок, допускается не больше 500"),
              std::string::npos)
        << r.Message;
    EXPECT_EQ(table.Columns.size(), columnsBefore);
    // The limit is told first and alone: not after the general "no column values" message,
    // and before anything else is checked (here an empty period).
    EXPECT_EQ(r.Message, "Отчетная форма содержит 501 колонок, допускается не больше 500");
    EXPECT_EQ(Read(day, day).Message, r.Message);
    EXPECT_EQ(FormColumnLimitText(records.RepI.DescriptorPath), r.Message);
}

TEST_F(FlashReading, RefusesWhatItCannotRead) {
    const TDateTime day = EncodeDateTime(2024, 3, 10, 0, 0, 0);
    EXPECT_EQ(Read(day, day).Code, rrBadPeriod);
    EXPECT_EQ(Read(day, day + 3000.0 / 24).Code, rrTooManyRows);

    const ReadingResult old =
        Read(EncodeDateTime(2020, 1, 1, 0, 0, 0), EncodeDateTime(2020, 1, 2, 0, 0, 0));
    EXPECT_EQ(old.Code, rrNoArchives);
    EXPECT_NE(old.Message.find("\r\nДоступны архивы с "), std::string::npos) << old.Message;

    const std::string link = world.reports.LinkPath;
    IniFile ini(link);
    ini.WriteString(kSecCommon, kKeyWayFlash, dir / "gone");
    ASSERT_TRUE(ini.Save());
    const ReadingResult noFlash = Read(day, day + 1);
    EXPECT_EQ(noFlash.Code, rrNoFlash);
    EXPECT_EQ(noFlash.Message, "Флешка не подключена");

    ASSERT_TRUE(DeleteFileAt(world.reports.QueuePath));
    EXPECT_EQ(Read(day, day + 1).Code, rrNoModule);
}

}  // namespace
