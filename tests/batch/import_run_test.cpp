// Import runs over real directories: which entries are imported, their numbers and statuses.
#include <gtest/gtest.h>

#include "batch/import/import_run.h"
#include "batch/import/import_writer.h"
#include "platform/files.h"
#include "support/old_reports.h"
#include "support/temp_dir.h"

namespace {

// None passes no module to RunImport; the other two make the module with or without its Reports
// directory.
enum class ModuleChoice { None, WithReports, WithoutReports };

// One old report to write: ticked sets Checked, and kind overrides the archive kind of the sample
// report.
struct OldFile {
    const char* name;
    bool ticked;
    long long kind;
};

// One run with its expected outcome; in kCases the statuses are 0 for an entry left alone, 1 for
// imported and 2 for failed, as the case titles show.
struct RunCase {
    const char* title;
    std::vector<std::string> existing;  // files already in ReportsDir
    std::vector<OldFile> files;
    ModuleChoice module;
    bool reportsDirMissing;
    std::vector<int> statuses;                 // per entry
    std::vector<std::string> descriptors;      // base names written, per entry ("" none)
    std::vector<bool> moduleReports;           // per entry
    std::vector<std::string> reportsDirAfter;  // names in ReportsDir after the run
    const char* message;
};

// Closes every case with a ticked entry, those where every entry failed included; only the case
// with nothing ticked gets "Выберите файл".
const char* const kDone =
    "Импорт выполнен. Вы можете изменить связь отчета с модулем в меню "
    "\"Настройка отчета\"";

const RunCase kCases[] = {
    {"no ticked entry",
     {},
     {{"a.rpt", false, 0}, {"b.rpt", false, 0}},
     ModuleChoice::WithReports,
     false,
     {0, 0},
     {"", ""},
     {false, false},
     {},
     "Выберите файл"},
    {"numbering from 00000007.ini past notes.ini",
     {"00000007.ini", "notes.ini", "00000099.txt"},
     {{"a.rpt", true, 0}},
     ModuleChoice::None,
     false,
     {1},
     {"00000008"},
     {false},
     {"00000007.ini", "00000008.ini", "00000099.txt", "notes.ini"},
     kDone},
    {"two ticked files get consecutive numbers, the unticked one is passed over",
     {},
     {{"a.rpt", true, 0}, {"b.rpt", false, 0}, {"c.rpt", true, 1}},
     ModuleChoice::WithReports,
     false,
     {1, 0, 1},
     {"00000001", "", "00000002"},
     {true, false, true},
     {"00000001.ini", "00000002.ini"},
     kDone},
    {"no module chosen: descriptors only",
     {},
     {{"a.rpt", true, 0}, {"b.rpt", true, 2}},
     ModuleChoice::None,
     false,
     {1, 1},
     {"00000001", "00000002"},
     {false, false},
     {"00000001.ini", "00000002.ini"},
     kDone},
    {"a module without Reports fails every entry but keeps the descriptors",
     {},
     {{"a.rpt", true, 0}, {"b.rpt", true, 0}},
     ModuleChoice::WithoutReports,
     false,
     {2, 2},
     {"00000001", "00000002"},
     {false, false},
     {"00000001.ini", "00000002.ini"},
     kDone},
    {"an unknown archive kind fails its entry and the run goes on",
     {"00000003.ini"},
     {{"a.rpt", true, 9}, {"b.rpt", true, 0}},
     ModuleChoice::WithReports,
     false,
     {2, 1},
     {"00000004", "00000005"},
     {false, true},
     {"00000003.ini", "00000004.ini", "00000005.ini"},
     kDone},
    {"a missing report-forms directory fails every entry",
     {},
     {{"a.rpt", true, 0}, {"b.rpt", true, 0}},
     ModuleChoice::WithReports,
     true,
     {2, 2},
     {"", ""},
     {false, false},
     {},
     kDone},
};

// Each case runs in its own temp directory; the module 07A1_1234 is always made but is passed only
// when the case chooses one.
TEST(ImportRunTest, EntriesNumbersAndStatuses) {
    for (const RunCase& c : kCases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        const std::string reportsDir = dir / "Reports";
        if (!c.reportsDirMissing)
            dir.MakeDir("Reports");
        // A pre-existing descriptor holds only a [Report] header, enough for its number to count.
        for (const std::string& name : c.existing)
            dir.WriteFile("Reports/" + name, "[Report]\n");
        const std::string moduleDir = MakeImportModule(dir, "Modules/07A1_1234", "Тепло", 0x07A1,
                                                       c.module == ModuleChoice::WithReports);
        const ImportModule module{moduleDir, "Тепло (07A1)", 0x07A1};

        std::vector<ImportEntry> entries;
        for (const OldFile& f : c.files) {
            OldReportSource source = SampleOldReport();
            source.Report.Kind = f.kind;
            const std::string path = dir / ("old/" + std::string(f.name));
            ASSERT_TRUE(WriteOldReportFile(path, source));
            entries.emplace_back();
            entries.back().Checked = f.ticked;
            entries.back().Path = path;
        }
        std::vector<size_t> reported;
        // The callback receives the index of each entry the run handles.
        const int imported =
            RunImport(entries, reportsDir, c.module == ModuleChoice::None ? nullptr : &module,
                      [&](size_t i) { reported.push_back(i); });

        EXPECT_EQ(ImportClosingMessage(imported), c.message);
        std::vector<size_t> ticked;
        for (size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(i);
            if (entries[i].Checked)
                ticked.push_back(i);
            EXPECT_EQ(entries[i].Status, c.statuses[i]);
            EXPECT_EQ(ExtractBaseName(entries[i].Descriptor), c.descriptors[i]);
            // An entry has a module-report path exactly when the case expects one, and that path
            // must then name an existing file called after the descriptor's number in the module's
            // Reports directory.
            EXPECT_EQ(!entries[i].ModuleReport.empty(), c.moduleReports[i]);
            if (c.moduleReports[i]) {
                EXPECT_EQ(entries[i].ModuleReport,
                          JoinPath(moduleDir, "Reports/" + c.descriptors[i] + ".ini"));
            }
            EXPECT_EQ(FileExists(entries[i].ModuleReport), c.moduleReports[i]);
        }
        // The callback was called once for each ticked entry, in order, and never for the others.
        EXPECT_EQ(reported, ticked);
        std::vector<std::string> after;
        for (const DirEntry& e : ListDirectory(reportsDir))
            after.push_back(e.name);
        // ListDirectory gives the names sorted, as the expected lists are.
        EXPECT_EQ(after, c.reportsDirAfter);
        // A failing module entry must not create the module's Reports directory.
        if (c.module == ModuleChoice::WithoutReports) {
            EXPECT_FALSE(DirectoryExists(JoinPath(moduleDir, "Reports")));
        }
    }
}

// 2147483647 is the largest 32-bit signed int, so one more does not fit, and 99999999999 is past
// that range already; the next number must come back empty instead of wrapping.
TEST(ImportRunTest, NumbersThatNoLongerFitFailInsteadOfOverflowing) {
    TempDir dir;
    dir.WriteFile("Reports/2147483647.ini", "");
    dir.WriteFile("Reports/99999999999.ini", "");
    EXPECT_EQ(NextImportNumber(dir / "Reports"), std::nullopt);
}

}  // namespace
