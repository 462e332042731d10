// The message naming the columns that reach past the right margin of the printed page.
#include <gtest/gtest.h>

#include "output/print/report_blank_pdf.h"

namespace {

ReportTable TableOf(int columns, int width) {
    ReportTable table;
    for (int c = 0; c < columns; ++c)
        table.Columns.push_back({"к" + std::to_string(c + 1), width, {}, {}});
    return table;
}

TEST(ColumnsPastPage, NamesTheFirstColumnThatDoesNotFitAndCountsTheRest) {
    S_repO portrait;
    portrait.Portrait = true;
    S_repO landscape;
    landscape.Portrait = false;
    // A4 is 793.7 units wide in portrait and 1122.5 in landscape, with margins of 54 each side.
    struct Case {
        const char* name;
        ReportTable table;
        const S_repO& options;
        std::string message;
    };
    const Case cases[] = {
        {"no columns", TableOf(0, 80), portrait, ""},
        {"fits exactly", TableOf(8, 85), portrait, ""},
        {"one too many", TableOf(9, 85), portrait,
         "Не поместились по ширине страницы колонки 9–9 из 9: «к9»"},
        {"the landscape page takes more", TableOf(9, 85), landscape, ""},
        {"a wide form", TableOf(400, 80), portrait,
         "Не поместились по ширине страницы колонки 9–400 из 400: «к9», «к10», «к11», «к12», "
         "«к13» …"},
        {"one column wider than the page", TableOf(1, 2000), landscape,
         "Не поместились по ширине страницы колонки 1–1 из 1: «к1»"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnsPastPageText(c.table, c.options), c.message) << c.name;
}

}  // namespace
