// What the connection page shows for a report: identity, offered archive kinds, the texts of
// a report that cannot be read, the exchange settings, and the source of the reading.
#include <gtest/gtest.h>

#include "output/view/read_source.h"
#include "output/view/report_context.h"
#include "output/view_fixture.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/report_keys.h"

namespace {

// Before each test, records.RepI points at the demo module directory and its report file
// 00000001.ini, which the helpers below rewrite.
class ReportContextTest : public DemoModules {
  protected:
    void SetUp() override {
        DemoModules::SetUp();
        records.RepI.ModuleDir = world.reports.ModuleDir;
        records.RepI.ModuleReportPath = ModuleReport(world.reports.ModuleDir, "00000001.ini");
    }
    // Writes the three kind flags into the report file; KindEnabled lists them in the same h, d, m
    // order. An ASSERT in this helper returns only from the helper, but it still fails the test.
    void SetKinds(int h, int d, int m) {
        IniFile ini(records.RepI.ModuleReportPath);
        ini.WriteInteger(kSecReport, kKeyTypeH, h);
        ini.WriteInteger(kSecReport, kKeyTypeD, d);
        ini.WriteInteger(kSecReport, kKeyTypeM, m);
        ASSERT_TRUE(ini.Save());
    }
    // Writes the flash directory path into the common section of the module's link file.
    void SetFlashDir(const std::string& path) {
        IniFile ini(world.reports.LinkPath);
        ini.WriteString(kSecCommon, kKeyWayFlash, path);
        ASSERT_TRUE(ini.Save());
    }
    ReportRecords records;
};

TEST_F(ReportContextTest, ShowsTheModuleAndTheReport) {
    // -1: no kind chosen before.
    const ReportContext c = LoadReportContext(records, -1);
    EXPECT_TRUE(c.HasQueue);
    EXPECT_TRUE(c.CanRead);
    // SerialText is the hexadecimal form of SerialNumber; loading also fills records.RepI.
    EXPECT_EQ(c.SerialText, "1234");
    EXPECT_EQ(records.RepI.SerialNumber, 0x1234);
    EXPECT_EQ(c.ModuleType, "07A1");
    EXPECT_EQ(records.RepI.ModuleType, "07A1");
    EXPECT_FALSE(c.ControllerName.empty());
    EXPECT_EQ(c.QueueIdText.size(), 11u) << c.QueueIdText;  // "XX XX XX XX"
    EXPECT_EQ(c.ReportName, "Часовая ведомость");
    EXPECT_EQ(c.Error, "");
    EXPECT_EQ(c.Repeats, "3");
    EXPECT_EQ(c.Timeout, "3");
}

// A kind is enabled when the report's flag is set and, for months here, the archive file is
// present. A previous kind is kept only if it is enabled; otherwise the first enabled kind is
// taken. Example: flags 0,1,1 with the month file hidden leave only day, so previous 2 gives 1.
// With every kind disabled, Kind is -1 and Error says why.
TEST_F(ReportContextTest, OffersTheKindsTheReportAndTheFilesAllow) {
    struct Case {
        int h, d, m;
        bool monthFiles;
        int previous;
        std::array<bool, 3> enabled;
        int kind;
        std::string error;
    } cases[] = {
        {1, 1, 1, true, -1, {true, true, true}, 0, ""},
        {1, 1, 1, true, 2, {true, true, true}, 2, ""},
        {1, 0, 1, true, 1, {true, false, true}, 0, ""},
        {0, 1, 1, false, 2, {false, true, false}, 1, ""},
        {0, 0, 1, false, -1, {false, false, false}, -1, kNoKindFilesText},
        {0, 0, 0, true, 0, {false, false, false}, -1, kNoColumnsText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << c.d << c.m << " " << c.monthFiles);
        SetKinds(c.h, c.d, c.m);
        // The month archive is renamed aside for this load only. It is renamed back at once, so
        // the next case starts with it.
        const std::string monthFile = JoinPath(world.flashDir, "ARC_0001C.MNS");
        const std::string hidden = JoinPath(world.flashDir, "ARC_0001C.old");
        if (!c.monthFiles) {
            ASSERT_EQ(std::rename(monthFile.c_str(), hidden.c_str()), 0);
        }
        const ReportContext got = LoadReportContext(records, c.previous);
        if (!c.monthFiles) {
            ASSERT_EQ(std::rename(hidden.c_str(), monthFile.c_str()), 0);
        }
        EXPECT_EQ(got.KindEnabled, c.enabled);
        EXPECT_EQ(got.Kind, c.kind);
        // CanRead holds exactly when a kind was chosen.
        EXPECT_EQ(got.CanRead, c.kind >= 0);
        EXPECT_EQ(got.Error, c.error);
        if (c.kind >= 0) {
            // The chosen kind is also written back into records.RepI.
            EXPECT_EQ(records.RepI.ArchiveKind, c.kind);
        }
    }
}

// With the flash directory path empty, the report's flags alone decide: month only gives {false,
// false, true} and kind 2.
TEST_F(ReportContextTest, WithoutAFlashDirectoryTheReportDecides) {
    SetFlashDir("");
    SetKinds(0, 0, 1);
    const ReportContext c = LoadReportContext(records, -1);
    EXPECT_EQ(c.KindEnabled, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(c.Kind, 2);
}

// Without the task queue nothing can be read, whatever kind was asked for.
TEST_F(ReportContextTest, AModuleWithoutTaskQueue) {
    ASSERT_TRUE(DeleteFileAt(world.reports.QueuePath));
    const ReportContext c = LoadReportContext(records, 0);
    EXPECT_FALSE(c.HasQueue);
    EXPECT_FALSE(c.CanRead);
    EXPECT_EQ(c.Error, kNoQueueText);
    EXPECT_EQ(c.Repeats, "3");  // the link file is still read
}

// With the Link section erased, Repeats and Timeout fall back to 2 and 1; the demo link file gives
// 3 and 3.
TEST_F(ReportContextTest, ExchangeSettingsDefaults) {
    IniFile link(world.reports.LinkPath);
    link.EraseSection("Link");
    ASSERT_TRUE(link.Save());
    const ReportContext c = LoadReportContext(records, 0);
    EXPECT_EQ(c.Repeats, "2");
    EXPECT_EQ(c.Timeout, "1");
}

TEST_F(ReportContextTest, SourceOfTheReading) {
    struct Case {
        const char* vs;  // nullptr: key absent
        ReadSource source;
    } cases[] = {{"1", rsFlash}, {"0", rsController}, {nullptr, rsNotSet}, {"7", rsNotSet}};
    // Each case rewrites the link file before reading. "1" gives flash and "0" the controller; an
    // absent key or any other value, such as "7", counts as not set.
    for (const Case& c : cases) {
        IniFile link(world.reports.LinkPath);
        if (c.vs)
            link.WriteString(kSecCommon, kKeyVS, c.vs);
        else
            link.DeleteKey(kSecCommon, kKeyVS);
        ASSERT_TRUE(link.Save());
        EXPECT_EQ(ReadSourceOf(world.reports.ModuleDir), c.source) << (c.vs ? c.vs : "absent");
    }
    EXPECT_EQ(ReadSourceError(rsNotSet), "Связь не настроена");
    // With no link file at all, the module itself is not found.
    ASSERT_TRUE(DeleteFileAt(world.reports.LinkPath));
    EXPECT_EQ(ReadSourceOf(world.reports.ModuleDir), rsNoModule);
    EXPECT_EQ(ReadSourceError(rsNoModule), "Модуль не найден");
}

}  // namespace
