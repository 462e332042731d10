// PDF export checked with the poppler tools: pages, A4 size, embedded fonts, extractable
// Cyrillic text; atomic writing; raster pages.
#include "output/render/pdf_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "output/header/header_model.h"
#include "output/print/print_bridge.h"
#include "output/render/raster_page.h"
#include "platform/files.h"
#include "support/command_output.h"
#include "support/print_fixture.h"
#include "support/temp_dir.h"

namespace {

// Each test gets its own TempDir, so file names can repeat across tests.
class PdfExportTest : public ::testing::Test {
  protected:
    TempDir dir_;
};

TEST_F(PdfExportTest, FontsAreEmbeddedAndTextExtracts) {
    const ReportTable table = SampleReportTable(3, 4);
    ReportRecords records = SampleRecords();
    // For this choice the pdffonts check below expects Liberation Serif fonts in the PDF.
    records.RepO.FontNameIndex = 1;  // Times New Roman
    SpecialHeader header;
    BuildDefaultHeader(header, table, records.RepO.HeaderOpt, {});
    // ExportPdf writes the pages of this PreparedReport.
    const PreparedReport report = PrepareBlank(MakePrintState(table, records, header));
    // A Cyrillic file name also checks that a non-ASCII path reaches the writer and the poppler
    // tools intact.
    const std::string pdf = dir_ / "отчет.pdf";
    std::string error;
    ASSERT_TRUE(ExportPdf(report, pdf, error)) << error;

    EXPECT_EQ(PdfPageCount(pdf), 1);
    // The path is single-quoted for the shell; pdffonts prints one line per font.
    const std::string fonts = CommandOutput("pdffonts '" + pdf + "'");
    int fontLines = 0;
    // Each occurrence of "Liberation" counts as one font line.
    for (size_t pos = fonts.find("Liberation"); pos != std::string::npos;
         pos = fonts.find("Liberation", pos + 1)) {
        ++fontLines;
        // Takes the text from the name to the end of its line; with no newline after it, find
        // gives npos and substr takes the rest.
        const std::string line = fonts.substr(pos, fonts.find('\n', pos) - pos);
        EXPECT_NE(line.find(" yes "), std::string::npos) << line;  // embedded
    }
    EXPECT_GE(fontLines, 2) << fonts;  // regular and bold Liberation Serif
    // -raw keeps content stream order, and the trailing "-" sends the text to standard output,
    // where CommandOutput collects it.
    const std::string text = CommandOutput("pdftotext -raw '" + pdf + "' -");
    // Finding the Cyrillic title in the extracted text shows that the text can be extracted, not
    // only drawn.
    EXPECT_NE(text.find(records.RepO.Title), std::string::npos) << text;
}

TEST_F(PdfExportTest, LongTableGivesOnePdfPagePerReportPage) {
    // The PDF must have exactly one page for each page of the prepared report.
    const PreparedReport report = PrepareSampleBlank(200, 8);
    const std::string pdf = dir_ / "long.pdf";
    std::string error;
    ASSERT_TRUE(ExportPdf(report, pdf, error)) << error;
    EXPECT_EQ(size_t(PdfPageCount(pdf)), report.pages.size());
    // -f with the last page number and no -l extracts from that page to the end, which is only the
    // last page.
    const std::string lastPage = CommandOutput(
        "pdftotext -raw -f " + std::to_string(report.pages.size()) + " " + pdf + " -");
    EXPECT_NE(lastPage.find("Пар. 7"), std::string::npos);  // the repeated header
    EXPECT_NE(lastPage.find("Итого"), std::string::npos);
}

// One word of a PDF page as pdftotext -bbox places it, in points.
struct PageWord {
    // Coordinates are as pdftotext -bbox writes them: from the top left of the page, with y
    // growing downwards, as the page number near y 790 shows.
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// The words of the first page, one "xMin yMin xMax yMax word" line each.
std::string PageWordLines(const std::string& pdf) {
    // -bbox writes an XHTML document with one word element per word; -f 1 -l 1 keeps it to the
    // first page.
    const std::string xhtml = CommandOutput("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
    // Built once for all calls. The word text is taken as it stands, so entities stay escaped, as
    // &quot; does in kFirstPageWords.
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::string lines;
    for (auto it = std::sregex_iterator(xhtml.begin(), xhtml.end(), word);
         it != std::sregex_iterator(); ++it) {
        // Each coordinate is rounded to two decimals, the form the expected table uses; the buffer
        // has room for four such numbers.
        char box[96];
        std::snprintf(box, sizeof box, "%.2f %.2f %.2f %.2f ", std::stod((*it)[1]),
                      std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]));
        // The char array decays to a pointer, so the + with the matched std::string builds a new
        // string.
        lines += box + (*it)[5].str() + "\n";
    }
    return lines;
}

// Reads five whitespace-separated fields per word and stops at the first read that fails, which
// ends the loop at the end of the text. The leading newline of the raw literal is skipped like any
// whitespace.
std::vector<PageWord> ParseWords(const std::string& lines) {
    std::vector<PageWord> words;
    std::istringstream in(lines);
    // Reused for every word; push_back stores a copy, so the next read does not change earlier
    // entries.
    PageWord w;
    while (in >> w.xMin >> w.yMin >> w.xMax >> w.yMax >> w.text)
        words.push_back(w);
    return words;
}

// The first page of a small blank as the export wrote it when every cell was measured and
// drawn by two separate layouts: a title, the header, dates, numbers, a wrapping text and a
// Cyrillic text in the data rows, the summary row.
constexpr const char* kFirstPageWords = R"(
216.00 27.75 244.87 38.91 Отчет
248.21 27.75 254.31 38.91 о
257.20 27.75 349.52 38.91 теплопотреблении
417.00 40.42 433.65 51.58 Тип
436.47 40.42 472.97 51.58 модуля:
476.19 40.42 522.98 51.58 Zemra-100
415.50 51.60 463.81 62.76 Заводской
466.47 51.60 496.98 62.76 номер:
500.19 51.60 522.99 62.76 00A1
42.00 86.61 104.73 97.77 Потребитель:
107.94 86.61 130.70 97.77 ООО
133.41 86.61 167.67 97.77 &quot;Тепло&quot;
42.00 97.78 73.25 108.94 Адрес:
76.47 97.78 89.73 108.94 ул.
92.95 97.78 128.70 108.94 Ленина,
131.91 97.78 137.47 108.94 1
70.50 123.13 93.30 134.29 Дата
42.00 135.80 79.79 146.96 01.11.15
82.47 135.80 106.76 146.96 00:00
127.49 123.13 148.99 134.29 Пар.
152.20 123.13 157.76 134.29 1
166.45 123.13 187.96 134.29 Пар.
191.17 123.13 196.73 134.29 2
205.42 123.13 226.92 134.29 Пар.
230.13 123.13 235.69 134.29 3
141.70 135.80 160.75 146.96 13,1
180.69 135.80 199.74 146.96 26,2
219.68 135.80 238.73 146.96 39,3
168.00 148.47 199.80 159.63 123456
194.25 159.64 199.81 170.80 7
168.00 170.81 199.80 181.97 765432
219.75 176.40 238.80 187.56 46,3
42.00 176.40 79.79 187.56 01.11.15
82.47 176.40 106.76 187.56 01:00
141.70 176.40 160.75 187.56 20,1
194.25 181.98 199.81 193.14 1
168.00 193.15 199.80 204.31 123456
194.25 204.33 199.81 215.49 7
223.50 217.00 238.58 228.16 нет
42.00 222.58 79.79 233.74 01.11.15
82.47 222.58 106.76 233.74 02:00
141.70 222.58 160.75 233.74 27,1
180.69 222.58 199.74 233.74 40,2
204.00 228.17 238.23 239.33 данных
42.00 240.84 79.79 252.00 01.11.15
82.47 240.84 106.76 252.00 03:00
141.70 240.84 160.75 252.00 34,1
180.69 240.84 199.74 252.00 47,2
219.68 240.84 238.73 252.00 60,3
42.00 253.51 79.79 264.67 01.11.15
82.47 253.51 106.76 264.67 04:00
141.70 253.51 160.75 264.67 41,1
180.69 253.51 199.74 264.67 54,2
219.68 253.51 238.73 264.67 67,3
42.00 266.19 79.79 277.35 01.11.15
82.47 266.19 106.76 277.35 05:00
141.70 266.19 160.75 277.35 48,1
180.69 266.19 199.74 277.35 61,2
219.68 266.19 238.73 277.35 74,3
42.00 278.86 69.82 290.02 Итого
124.47 278.86 145.77 290.02 1006
163.46 278.86 184.77 290.02 2006
202.45 278.86 223.76 290.02 3006
42.00 291.53 115.24 302.69 Ответственный:
118.45 291.53 181.74 302.69 ____________
184.43 291.53 187.20 302.69 /
190.41 291.53 224.20 302.69 Иванов
227.13 291.53 247.87 302.69 И.И.
251.08 291.53 253.85 302.69 /
279.75 789.47 285.31 800.63 1
)";

// The two cells set below are too wide for their columns. They wrap over several lines and make
// their rows taller, which is why the expected y positions of later rows are spaced unevenly.
TEST_F(PdfExportTest, PageShowsTheSameWordsInTheSamePlaces) {
    ReportTable table = SampleReportTable(6, 3);
    table.Columns[2].Cells[2] = "1234567 7654321 1234567";
    table.Columns[3].Cells[3] = "нет данных";
    const ReportRecords records = SampleRecords();
    SpecialHeader header;
    BuildDefaultHeader(header, table, records.RepO.HeaderOpt, {});
    const PreparedReport report = PrepareBlank(MakePrintState(table, records, header));
    const std::string pdf = dir_ / "words.pdf";
    std::string error;
    ASSERT_TRUE(ExportPdf(report, pdf, error)) << error;

    const std::string lines = PageWordLines(pdf);
    const std::vector<PageWord> words = ParseWords(lines);
    const std::vector<PageWord> expected = ParseWords(kFirstPageWords);
    // Fatal on a different count so the loop never indexes past either list; the full word dump is
    // printed for comparison by hand.
    ASSERT_EQ(words.size(), expected.size()) << lines;
    constexpr double kPixel = 0.75;  // one pixel at 96 dpi, in points
    for (size_t i = 0; i < words.size(); ++i) {
        // Words are compared in order, so the reading order that pdftotext finds must match as
        // well.
        EXPECT_EQ(words[i].text, expected[i].text) << i;
        EXPECT_NEAR(words[i].xMin, expected[i].xMin, kPixel) << words[i].text;
        EXPECT_NEAR(words[i].yMin, expected[i].yMin, kPixel) << words[i].text;
        EXPECT_NEAR(words[i].xMax, expected[i].xMax, kPixel) << words[i].text;
        EXPECT_NEAR(words[i].yMax, expected[i].yMax, kPixel) << words[i].text;
    }
}

// The parent directory does not exist. The export must fail, name the target in its error and
// create no file.
TEST_F(PdfExportTest, UnwritableTargetLeavesNothingBehind) {
    const PreparedReport report = PrepareSampleBlank(2, 2);
    const std::string missingDir = dir_ / "нет/отчет.pdf";
    std::string error;
    EXPECT_FALSE(ExportPdf(report, missingDir, error));
    EXPECT_NE(error.find(missingDir), std::string::npos);
    EXPECT_FALSE(FileExists(missingDir));

    // A target that cannot be replaced (a directory holding a file) stays as it was, and no
    // temporary file is left beside it.
    dir_.WriteFile("taken.pdf/inside", "old");
    // Cleared so the non-empty check below reflects only the second call.
    error.clear();
    EXPECT_FALSE(ExportPdf(report, dir_ / "taken.pdf", error));
    EXPECT_FALSE(error.empty());
    // The temporary directory holds only taken.pdf, so no temporary file is left next to the
    // target.
    EXPECT_EQ(ListDirectory(dir_.Path()).size(), 1u);
    // The file inside still has its three bytes, "old".
    EXPECT_EQ(ReadWholeFile(dir_ / "taken.pdf/inside")->size(), 3u);
}

// A4 is about 595.3 × 841.9 points. At 48 dpi that is 396.85 × 561.26 pixels, and the expected
// size rounds each up, to 397 × 562.
TEST(RasterPage, DrawsTextAndFramesAtTheAskedResolution) {
    const PreparedReport report = PrepareSampleBlank(3, 3);
    const RasterImage image = RenderPageImage(report.pages.at(0), 48);
    EXPECT_EQ(image.width, 397);
    EXPECT_EQ(image.height, 562);
    // The loop below steps four bytes per pixel; the buffer is exactly stride bytes for every row.
    ASSERT_EQ(image.pixels.size(), size_t(image.stride) * size_t(image.height));
    size_t dark = 0, white = 0;
    // i + 3 keeps the last read inside the buffer. A dark pixel needs an opaque fourth byte (255)
    // and three colour bytes below 128; a white one needs only three colour bytes at 255.
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        const auto* p = &image.pixels[i];
        dark += p[0] < 128 && p[1] < 128 && p[2] < 128 && p[3] == 255;
        white += p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
    // More than 500 dark pixels shows that text and frames were drawn. More than half of size/4
    // white shows that the background stays white.
    EXPECT_GT(dark, 500u);
    EXPECT_GT(white, image.pixels.size() / 4 / 2);
}

}  // namespace
