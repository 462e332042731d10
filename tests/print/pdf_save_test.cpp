// PDF of the blank: the real export checked with the poppler tools, the target path rules,
// the overwrite question and failed targets, and the generated file names.
#include <gtest/gtest.h>

#include "output/header/header_model.h"
#include "output/print/pdf_naming.h"
#include "output/print/pdf_save.h"
#include "output/table/table_columns.h"
#include "platform/files.h"
#include "support/command_output.h"
#include "support/print_fixture.h"
#include "support/temp_dir.h"
#include "support/working_dir.h"

namespace {

class PdfSaveTest : public ::testing::Test {
  protected:
    // The constructor body runs after all members are initialized, so the header is built from the
    // ready table and records.
    PdfSaveTest() { BuildDefaultHeader(header_, table_, records_.RepO.HeaderOpt, {}); }

    // Sets the target folder and name, then exports a fresh print state built from the current
    // table, records and header. Any overwrite question goes to the scripted prompts.
    PdfSaveResult Save(const std::string& dir, const std::string& name) {
        records_.RepO.PdfDir = dir;
        records_.RepO.PdfFileName = name;
        return ExportPdf(MakePrintState(table_, records_, header_), prompts_);
    }

    TempDir dir_;
    ReportTable table_ = SampleReportTable(3, 4);
    ReportRecords records_ = SampleRecords();
    SpecialHeader header_;
    ScriptedPrompts prompts_;
};

// The export must give one A4 page. 595.276 by 841.89 points is the A4 size as pdfinfo reports it.
TEST_F(PdfSaveTest, BlankHasEveryTextOfTheReport) {
    const PdfSaveResult result = Save(dir_.Path(), "бланк");
    ASSERT_TRUE(result.Written) << result.Error;
    EXPECT_EQ(result.Path, dir_ / "бланк.pdf");
    EXPECT_EQ(PdfPageCount(result.Path), 1);
    const std::string info = CommandOutput("pdfinfo '" + result.Path + "'");
    EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;

    const std::string text = CommandOutput("pdftotext -raw '" + result.Path + "' -");
    // The expected pieces are the title, two header lines, the first footer line, two module lines
    // and every cell of every column, each searched in the extracted text.
    std::vector<std::string> expected = {records_.RepO.Title,     records_.RepO.Header[0],
                                         records_.RepO.Header[1], records_.RepO.Footer[0],
                                         "Тип модуля: Zemra-100", "Заводской номер: 00A1"};
    for (const TableColumn& column : table_.Columns)
        expected.insert(expected.end(), column.Cells.begin(), column.Cells.end());
    for (const std::string& piece : expected)
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
}

TEST_F(PdfSaveTest, TargetPathRules) {
    struct Case {
        const char* dir;  // relative to the temporary directory; nullptr: empty field
        const char* name;
        const char* written;  // relative path of the file, or nullptr
    };
    // Missing folders are created. A name ending in lowercase ".pdf" is kept, while another case
    // or extension gets ".pdf" appended. A null folder means the working directory. An empty or
    // blank name writes nothing and reports no error.
    const Case cases[] = {
        {"новая/папка", "отчет", "новая/папка/отчет.pdf"},
        {".", "r.pdf", "r.pdf"},
        {".", "r.PDF", "r.PDF.pdf"},
        {".", "r.pdf.txt", "r.pdf.txt.pdf"},
        {nullptr, "рабочий", "рабочий.pdf"},
        {".", "", nullptr},
        {".", "  ", nullptr},
    };
    // The working directory becomes the temporary directory, so the case with an empty folder
    // writes there.
    ScopedWorkingDir cwd(dir_.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PdfSaveResult result = Save(c.dir ? dir_ / c.dir : "", c.name);
        EXPECT_EQ(result.Written, c.written != nullptr);
        EXPECT_TRUE(result.Error.empty()) << result.Error;
        if (c.written) {
            EXPECT_EQ(PdfPageCount(dir_ / c.written), 1);
            // The status names the full path, the working directory's too.
            EXPECT_EQ(result.Path.front(), '/') << result.Path;
            EXPECT_TRUE(FileExists(result.Path)) << result.Path;
            EXPECT_EQ(PdfSaveStatus(result), "Сохранено: " + result.Path);
        } else {
            EXPECT_EQ(PdfSaveStatus(result), "Не сохранено: не задано имя файла");
        }
    }
    // Every target in the cases is new, so no overwrite question may have been asked.
    EXPECT_TRUE(prompts_.History().empty());
}

// Cancel leaves the old three-byte file in place. The next Ok answer lets the export replace it
// with a one-page PDF.
TEST_F(PdfSaveTest, ExistingFileIsReplacedOnlyAfterOk) {
    const std::string path = dir_.WriteFile("r.pdf", "old");
    prompts_.PushAnswer(PromptAnswer::Cancel);
    EXPECT_FALSE(Save(dir_.Path(), "r").Written);
    EXPECT_EQ(ReadWholeFile(path)->size(), 3u);
    ASSERT_EQ(prompts_.History().size(), 1u);
    EXPECT_EQ(prompts_.History()[0].text, "Такой файл уже существует. Заменить?");
    EXPECT_EQ(prompts_.History()[0].buttons, PromptButtons::OkCancel);

    prompts_.PushAnswer(PromptAnswer::Ok);
    EXPECT_TRUE(Save(dir_.Path(), "r").Written);
    EXPECT_EQ(PdfPageCount(path), 1);
}

TEST_F(PdfSaveTest, FailedTargetsGiveAnErrorAndLeaveNothing) {
    dir_.WriteFile("file", "x");
    dir_.WriteFile("taken.pdf/inside", "old");
    struct Case {
        std::string dir, name;
    };
    // The cases are a folder path running through a regular file, a target name already used by a
    // directory, and names that carry path parts.
    const Case cases[] = {
        {dir_ / "file/sub", "r"},    // the directory cannot be created
        {dir_.Path(), "taken"},      // the target is a directory
        {dir_.Path(), "../escape"},  // not one file name
        {dir_.Path(), "a/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PdfSaveResult result = Save(c.dir, c.name);
        EXPECT_FALSE(result.Written);
        // The reason follows the separator.
        const std::string prefix = "Ошибка экспорта в PDF: ";
        EXPECT_EQ(result.Error.substr(0, prefix.size()), prefix) << result.Error;
        // At least three characters must follow the prefix, so the reason is not empty.
        EXPECT_GT(result.Error.size(), prefix.size() + 2) << result.Error;
        EXPECT_EQ(PdfSaveStatus(result), result.Error);
    }
    // Only "file" and the directory "taken.pdf" remain: no failed case left anything behind.
    EXPECT_EQ(ListDirectory(dir_.Path()).size(), 2u);
    EXPECT_EQ(ReadWholeFile(dir_ / "taken.pdf/inside")->size(), 3u);
    EXPECT_FALSE(FileExists(dir_ / "../escape.pdf"));
}

// Path separators, ':', '*', '?', '"', '<', '>', '|', tab and DEL become '_'. In a run of dots all
// but the last become '_', so ".." gives "_.". A single dot between other characters, as in a
// date, stays.
TEST(PdfNaming, PiecesOfFileNamesCannotLeaveTheirDirectory) {
    const std::pair<const char*, const char*> cases[] = {
        {"Отчет 1", "Отчет 1"},
        {"a/b\\c", "a_b_c"},
        {"..", "_."},
        {"...", "__."},
        {"a..b", "a_.b"},
        {"x:*?\"<>|y", "x_______y"},
        {"tab\there\x7F", "tab_here_"},
        {"14.03.24 10", "14.03.24 10"},
    };
    for (const auto& [text, piece] : cases)
        EXPECT_EQ(FileNamePiece(text), piece) << text;
}

// An hourly archive from 10:00 to 12:00 gives two periods. The name is built from the labels of
// the first and last rows, with ':' turned into '_'.
TEST(PdfNaming, NamesFromControllerAndPeriod) {
    ReportRecords records = SampleRecords();
    records.RepI.ArchiveKind = kReportHourly;
    records.RepI.DateFormat = "DD.MM.YY HH:NN";
    ReportTable table;
    TDateTime start = 0, end = 0;
    ASSERT_TRUE(TryEncodeDate(2015, 11, 25, start));
    end = start + 12.0 / 24;
    start += 10.0 / 24;
    SetUpRows(table, records, start, end);
    ASSERT_EQ(table.Periods, 2);
    // Hourly labels keep their blanks between date and hour.
    const std::string period = "25.11.15   10_00 - 25.11.15   11_00.pdf";
    EXPECT_EQ(PeriodFileName(table), period);
    // GeneratePdfName prefixes the cleaned controller name and the number in uppercase hex in
    // parentheses: 0x00A1 gives "(00A1)", 0xBEEF gives "(BEEF)".
    EXPECT_EQ(GeneratePdfName(table, "Kx", 0x00A1), "Kx (00A1) " + period);
    EXPECT_EQ(GeneratePdfName(table, "Цех/2", 0xBEEF), "Цех_2 (BEEF) " + period);
    EXPECT_EQ(GeneratePdfName(table, "..\\Цех:2", 0xBEEF), "_._Цех_2 (BEEF) " + period);
    AddNumberingColumn(table, records);
    // An added numbering column does not change the period name.
    EXPECT_EQ(PeriodFileName(table), period);

    // With start equal to end there are no periods, so both names are empty. ClearTable gives the
    // same result.
    SetUpRows(table, records, start, start);
    EXPECT_EQ(PeriodFileName(table), "");
    EXPECT_EQ(GeneratePdfName(table, "Kx", 1), std::nullopt);
    ClearTable(table);
    EXPECT_EQ(PeriodFileName(table), "");
}

}  // namespace
