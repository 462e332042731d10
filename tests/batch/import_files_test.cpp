// What one imported old report becomes: the descriptor, the module report file, the texts in
// either code page, and header files that must come from the report's own directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "batch/import/import_list.h"
#include "batch/import/import_run.h"
#include "batch/import/old_report_file.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "support/old_reports.h"
#include "support/temp_dir.h"

namespace {

// Gives "<missing>" for an unreadable file so a comparison with expected text fails visibly
// instead of matching an empty text.
std::string FileText(const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

// The sections and keys of an INI file in file order, as "[Section]" and "key=value" lines.
std::vector<std::string> IniLines(const std::string& path) {
    const IniFile ini(path);
    std::vector<std::string> lines;
    for (const std::string& section : ini.ReadSections()) {
        lines.push_back("[" + section + "]");
        for (const auto& [key, value] : ini.ReadSectionValues(section))
            lines.push_back(key + "=" + value);
    }
    return lines;
}

// Each test gets a fresh temporary directory holding the "old" sources, the "Reports" destination
// and one module directory.
class ImportFilesTest : public ::testing::Test {
  protected:
    // Marks the entry checked and lets ImportOldReport fill in its status, error, descriptor and
    // module report paths.
    ImportEntry Import(const std::string& rpt, const ImportModule* module) {
        ImportEntry entry;
        entry.Checked = true;
        entry.Path = rpt;
        ImportOldReport(entry, reportsDir_, module);
        return entry;
    }

    TempDir dir_;
    // dir_ is declared first, so it exists before these members call MakeDir on it.
    std::string oldDir_ = dir_.MakeDir("old");
    std::string reportsDir_ = dir_.MakeDir("Reports");
    ImportModule module_{MakeImportModule(dir_, "Modules/07A1_1234", "Теплосчетчик", 0x07A1), "",
                         0x07A1};
};

// In an empty Reports directory the first descriptor is named 00000001.ini, and the module report
// copy takes the same name under the module's own Reports directory.
TEST_F(ImportFilesTest, DescriptorAndModuleReportHoldTheOldReportInTheirKeyOrder) {
    const std::string rpt = JoinPath(oldDir_, "teplo.rpt");
    ASSERT_TRUE(WriteOldReportFile(rpt, SampleOldReport()));
    const ImportEntry entry = Import(rpt, &module_);

    EXPECT_EQ(entry.Status, kImportDone);
    EXPECT_EQ(entry.Descriptor, JoinPath(reportsDir_, "00000001.ini"));
    EXPECT_EQ(entry.ModuleReport, JoinPath(module_.Directory, "Reports/00000001.ini"));
    EXPECT_EQ(IniLines(entry.Descriptor), (std::vector<std::string>{
                                              "[Report]",
                                              "Name=Тепло за час",
                                              "Title=Тепло за час",
                                              "Summary=Итого",
                                              "DateTitleH=Дата,Время",
                                              "DateTitleD=Дата",
                                              "DateTitleM=Дата",
                                              "DateFormat=DD.MM.YY hh:nn",
                                              "Columns=3",
                                              "[Header]",
                                              "0=Ведомость учета",
                                              "1=",
                                              "2=Котельная №2",
                                              "[Footer]",
                                              "0=Подпись: ______",
                                              "[Column0]",
                                              "Title=Q, Гкал",
                                              "ID=0",
                                              "Summary=csSum",
                                              "Format=%1.3f",
                                              "[Column1]",
                                              "Title=T1, °C",
                                              "ID=1",
                                              "Summary=csAverage",
                                              "Format=%1.1f",
                                              "[Column2]",
                                              "Title=Прочее",
                                              "ID=2",
                                              "Summary=csNone",
                                              "Format=%1.0f",
                                          }));
    EXPECT_EQ(IniLines(entry.ModuleReport), (std::vector<std::string>{
                                                "[Report]",
                                                "Name=Тепло за час",
                                                "TypeH=1",
                                                "TypeD=0",
                                                "TypeM=0",
                                                "[Id_0]",
                                                "ArchiveH=0101",
                                                "MaxIndexH=1488",
                                                "ColWidth=80",
                                                "[Id_1]",
                                                "ArchiveH=0103",
                                                "MaxIndexH=1488",
                                                "[Id_2]",
                                                "ArchiveH=0105",
                                                "MaxIndexH=62",
                                            }));
}

// Kinds 0, 1 and 2 choose hourly, daily and monthly keys; any other kind, negative ones included,
// fails while the descriptor is still written.
TEST_F(ImportFilesTest, ArchiveKindChoosesTheKeySuffixAndAnUnknownKindWritesNoModuleFile) {
    const struct {
        long long kind;
        const char* typeKeys;  // TypeH, TypeD, TypeM
        const char* archiveKey;
    } cases[] = {{0, "100", "ArchiveH"},
                 {1, "010", "ArchiveD"},
                 {2, "001", "ArchiveM"},
                 {3, "", ""},
                 {-1, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        OldReportSource source = SampleOldReport();
        source.Report.Kind = c.kind;
        const std::string rpt = JoinPath(oldDir_, "kind" + std::to_string(c.kind) + ".rpt");
        ASSERT_TRUE(WriteOldReportFile(rpt, source));
        const ImportEntry entry = Import(rpt, &module_);
        ASSERT_TRUE(FileExists(entry.Descriptor));
        // An empty typeKeys marks the kinds that must fail without a module report file.
        if (*c.typeKeys == '\0') {
            EXPECT_EQ(entry.Status, kImportFailed);
            EXPECT_EQ(entry.ModuleReport, "");
            EXPECT_FALSE(FileExists(
                JoinPath(module_.Directory, "Reports/" + ExtractFileName(entry.Descriptor))));
            continue;
        }
        EXPECT_EQ(entry.Status, kImportDone);
        const IniFile ini(entry.ModuleReport);
        // Each flag is read with a default of -1 so a missing key shows in the string; kind 1
        // gives "0" + "1" + "0" = "010".
        const std::string types = std::to_string(ini.ReadInteger("Report", "TypeH", -1)) +
                                  std::to_string(ini.ReadInteger("Report", "TypeD", -1)) +
                                  std::to_string(ini.ReadInteger("Report", "TypeM", -1));
        EXPECT_EQ(types, c.typeKeys);
        EXPECT_EQ(ini.ReadString("ID_1", c.archiveKey, ""), "0103");
    }
}

// With no columns the descriptor still says Columns=0, has no column section, and the module
// report keeps only its [Report] section.
TEST_F(ImportFilesTest, ReportWithoutColumnsGivesZeroColumnsAndAModuleFileWithOnlyReport) {
    OldReportSource source = SampleOldReport();
    source.Report.Columns.clear();
    const std::string rpt = JoinPath(oldDir_, "empty.rpt");
    ASSERT_TRUE(WriteOldReportFile(rpt, source));
    const ImportEntry entry = Import(rpt, &module_);

    EXPECT_EQ(entry.Status, kImportDone);
    const IniFile descriptor(entry.Descriptor);
    EXPECT_EQ(descriptor.ReadInteger("Report", "Columns", -1), 0);
    EXPECT_FALSE(descriptor.SectionExists("Column0"));
    EXPECT_EQ(IniFile(entry.ModuleReport).ReadSections(), std::vector<std::string>{"Report"});
}

TEST_F(ImportFilesTest, AbsentDecimalsGiveNoDecimalsAndAbsentNameGivesAnUntitledEntry) {
    // The file has no [Common] section, so there is no name; NamePar2 is missing, so the list
    // stops there and NamePar3 is not imported, giving two columns.
    const std::string rpt = dir_.WriteFile("old/raw.rpt",
                                           "[RepPar]\r\nNamePar0=A\r\nNamePar1=B\r\nPointPar1=4\r\n"
                                           "NamePar3=after the gap\r\n");
    EXPECT_EQ(OldReportTitle(rpt), "Без имени");
    const ImportEntry entry = Import(rpt, nullptr);
    const IniFile ini(entry.Descriptor);
    EXPECT_EQ(ini.ReadInteger("Report", "Columns", -1), 2);
    // A column without PointPar gets no decimals, "%1.0f", while PointPar1=4 gives "%1.4f".
    EXPECT_EQ(ini.ReadString("Column0", "Format", ""), "%1.0f");
    EXPECT_EQ(ini.ReadString("Column1", "Format", ""), "%1.4f");
    EXPECT_EQ(ini.ReadString("Report", "Name", "absent"), "");
}

// The same sample is written once in CP1251 and once in UTF-8; both must read back alike and give
// byte-identical descriptors.
TEST_F(ImportFilesTest, Cp1251AndUtf8FilesGiveTheSameTexts) {
    std::string descriptors[2];
    for (const bool cp1251 : {true, false}) {
        SCOPED_TRACE(cp1251);
        const std::string sub = cp1251 ? "cp1251" : "utf8";
        const std::string rpt = JoinPath(oldDir_, sub + "/report.rpt");
        ASSERT_TRUE(WriteOldReportFile(rpt, SampleOldReport(cp1251)));
        // The files really are in the code page asked for.
        EXPECT_EQ(IsValidUtf8(FileText(rpt)), !cp1251);
        EXPECT_EQ(IsValidUtf8(FileText(JoinPath(oldDir_, sub + "/shapka.txt"))), !cp1251);

        EXPECT_EQ(OldReportTitle(rpt), "Тепло за час");
        OldReport read;
        ASSERT_TRUE(ReadOldReport(rpt, read));
        const OldReport& expected = SampleOldReport().Report;
        EXPECT_EQ(read.Summary, expected.Summary);
        EXPECT_EQ(read.Header, expected.Header);
        EXPECT_EQ(read.Footer, expected.Footer);
        ASSERT_EQ(read.Columns.size(), expected.Columns.size());
        for (size_t i = 0; i < read.Columns.size(); ++i)
            EXPECT_EQ(read.Columns[i].Name, expected.Columns[i].Name);
        // Each run numbers its own descriptor; the contents must not differ.
        descriptors[cp1251 ? 0 : 1] = FileText(Import(rpt, nullptr).Descriptor);
    }
    EXPECT_EQ(descriptors[0], descriptors[1]);
}

// The byte order mark is skipped in both files; CR, LF and CRLF each end a line, so "\r\n\r\n"
// gives one empty line and the final newline adds none.
TEST_F(ImportFilesTest, Utf8ByteOrderMarkAndLineEndsOfTextFiles) {
    const std::string rpt =
        dir_.WriteFile("old/bom.rpt", "\xEF\xBB\xBF[Common]\r\nNameRep=Отчет\r\nHeader=h.txt\r\n");
    dir_.WriteFile("old/h.txt", "\xEF\xBB\xBFпервая\rвторая\nтретья\r\n\r\nпятая\n");
    OldReport read;
    ASSERT_TRUE(ReadOldReport(rpt, read));
    EXPECT_EQ(read.Name, "Отчет");
    EXPECT_EQ(read.Header, (std::vector<std::string>{"первая", "вторая", "третья", "", "пятая"}));
}

// The expected lines fit a rule where only the last name part of the value is looked up in the
// report's own directory, letter case ignored, while a symbolic link, "..", or a missing name give
// no lines.
TEST_F(ImportFilesTest, HeaderAndSignatureFilesAreReadOnlyFromTheReportsOwnDirectory) {
    const std::string outside = dir_.WriteFile("secret.txt", "SECRET\r\n");
    dir_.WriteFile("old/inner.txt", "inner line\r\n");
    dir_.WriteFile("old/INNER2.TXT", "letter case\r\n");
    // link.txt sits in the report's directory but points outside it, so its name alone must not be
    // enough to read it.
    std::filesystem::create_symlink(outside, JoinPath(oldDir_, "link.txt"));
    const struct {
        std::string value;
        std::vector<std::string> lines;
    } cases[] = {
        {"inner.txt", {"inner line"}},
        {"..\\secret.txt", {}},
        {"../secret.txt", {}},
        {"..\\..\\old\\inner.txt", {"inner line"}},
        {outside, {}},
        {"C:\\Reports\\inner.txt", {"inner line"}},
        {"inner2.txt", {"letter case"}},
        {"..", {}},
        {"link.txt", {}},
        {"missing.txt", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The same h.rpt is rewritten in each case; Header fills the header lines and Sub the
        // footer lines.
        const std::string rpt =
            dir_.WriteFile("old/h.rpt", "[Common]\r\nNameRep=x\r\nHeader=" + c.value +
                                            "\r\nSub=" + c.value + "\r\n");
        OldReport read;
        ASSERT_TRUE(ReadOldReport(rpt, read));
        EXPECT_EQ(read.Header, c.lines);
        EXPECT_EQ(read.Footer, c.lines);
    }
}

// A FIFO named *.rpt would block the reader for ever, and a symbolic link could bring in any
// file of the computer: both are listed untitled and fail, nothing written.
TEST_F(ImportFilesTest, FilesThatAreNotPlainAreNeitherReadNorImported) {
    // The target has valid content, so when link.rpt fails it is because the file is a link and
    // not because of what it holds.
    const std::string outside =
        dir_.WriteFile("outside.rpt", "[Common]\r\nNameRep=Чужой\r\n[RepPar]\r\nNamePar0=a\r\n");
    // Reading a FIFO with no writer would block, so this shows the reader never opens it for
    // reading.
    ASSERT_EQ(mkfifo(JoinPath(oldDir_, "pipe.rpt").c_str(), 0600), 0);
    std::filesystem::create_symlink(outside, JoinPath(oldDir_, "link.rpt"));
    std::filesystem::create_symlink("/etc/passwd", JoinPath(oldDir_, "passwd.rpt"));
    // The old directory holds only the three files made above, so each listed entry is one of
    // them.
    for (const ImportEntry& listed : ListOldReports(oldDir_, false)) {
        SCOPED_TRACE(listed.Path);
        EXPECT_EQ(listed.Title, "Без имени");
        OldReport read;
        EXPECT_FALSE(ReadOldReport(listed.Path, read));
        EXPECT_EQ(Import(listed.Path, &module_).Status, kImportFailed);
    }
    // All three are still listed with the flag set, so listing does not rely on reading them.
    EXPECT_EQ(ListOldReports(oldDir_, true).size(), 3u);
    EXPECT_TRUE(ListDirectory(reportsDir_).empty());
}

// A form with more columns than a report can be built from is refused with the limit's message
// instead of becoming a form no report can use; one at the limit is imported.
TEST_F(ImportFilesTest, FormOverTheColumnLimitIsRefused) {
    // Builds a report with columns NamePar0 to NamePar(n-1); the count is part of the file name,
    // so both files can exist side by side.
    const auto old = [&](int columns) {
        std::string text = "[Common]\r\nNameRep=Широкий\r\nTypeRep=0\r\n[RepPar]\r\n";
        for (int n = 0; n < columns; ++n)
            text += "NamePar" + std::to_string(n) + "=к" + std::to_string(n) + "\r\n";
        return dir_.WriteFile("old/wide" + std::to_string(columns) + ".rpt", text);
    };
    // 10000 columns exceed the limit of 500, so the import fails with a message naming both counts
    // and writes nothing; exactly 500 is accepted.
    const ImportEntry wide = Import(old(10000), &module_);
    EXPECT_EQ(wide.Status, kImportFailed);
    EXPECT_EQ(wide.Error, "Отчетная форма содержит 10000 колонок, допускается не больше 500");
    EXPECT_TRUE(ListDirectory(reportsDir_).empty());
    const ImportEntry limit = Import(old(500), &module_);
    EXPECT_EQ(limit.Status, kImportDone);
    EXPECT_TRUE(limit.Error.empty());
}

TEST_F(ImportFilesTest, UnreadableOldFileFailsWithoutWritingAnything) {
    // gone.rpt is never created, so reading it fails before any output file is made.
    const ImportEntry entry = Import(JoinPath(oldDir_, "gone.rpt"), &module_);
    EXPECT_EQ(entry.Status, kImportFailed);
    EXPECT_TRUE(ListDirectory(reportsDir_).empty());
}

}  // namespace
