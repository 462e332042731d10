// Reading a form with the editor's defaults, the decimals rule, the written key order and the
// names of copies.
#include "screens/editor/report_form.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "screens/editor/copy_name.h"
#include "support/temp_dir.h"

// The digit right after the first point gives the decimals. A missing point, a missing digit or a
// non-digit gives 2, and "%8.2f.5" gives 2 because only the first point counts.
TEST(ReportForm, DecimalsAreTheDigitAfterTheFirstPoint) {
    const std::pair<const char*, int> cases[] = {
        {"%1.3f", 3}, {"%1.0f", 0}, {"%1.", 2}, {"%1.xf", 2}, {"", 2}, {"%8.2f.5", 2},
    };
    for (const auto& [format, decimals] : cases)
        EXPECT_EQ(DecimalsOfFormat(format), decimals) << format;
}

TEST(ReportForm, MissingItemsShowTheEditorsDefaults) {
    TempDir dir;
    const std::string path = dir.WriteFile(
        "00000001.ini",
        "[Report]\nColumns=3\n[Column0]\nID=7\nSummary=csAverage\n[Column1]\nTitle=B\nID=x\n"
        "Summary=sum\nFormat=%1.4f\n[Column2]\nTitle=C\nID=2\nSummary=csSum\n");
    // nextId is an output: ReadReportForm sets it past the highest ID read.
    int nextId = 0;
    const ReportForm form = ReadReportForm(path, nextId);
    // Name is left empty while Summary and the date captions fall back to defaults. The default
    // date has a two-digit year and shows minutes.
    EXPECT_EQ(form.Name, "");
    EXPECT_EQ(form.Summary, "Итог");
    EXPECT_EQ(form.DateTitleH, "Дата,Время ");
    EXPECT_EQ(form.DateTitleD, "Дата");
    EXPECT_EQ(form.DateTitleM, "Дата");
    EXPECT_FALSE(form.Date.FourDigitYear);
    EXPECT_TRUE(form.Date.Minutes);
    // Columns=3 gives three columns plus the empty row, so the size is 4.
    ASSERT_EQ(form.Columns.size(), 4u);
    EXPECT_EQ(form.Columns[0].Title, "Column0");  // the section name stands in for the title
    EXPECT_EQ(form.Columns[0].SummaryKind, skAverage);
    // ID "x" is read as 0. Summary "sum" is not recognised and becomes skNone, while Format
    // "%1.4f" still gives 4 decimals.
    EXPECT_EQ(form.Columns[1].ID, 0);
    EXPECT_EQ(form.Columns[1].SummaryKind, skNone);
    EXPECT_EQ(form.Columns[1].Decimals, 4);
    EXPECT_EQ(form.Columns[2].Position, 2);
    EXPECT_FALSE(form.Columns[3].IsColumn());
    // The highest ID read is 7 (Column0), so nextId becomes 8.
    EXPECT_EQ(nextId, 8);
}

TEST(ReportForm, WrittenInTheDescriptorsKeyOrder) {
    TempDir dir;
    ReportForm form;
    form.Name = "Суточный";
    // Four-digit year and no minutes; compare the default "DD.MM.YY hh:nn".
    form.Date = {true, dtEndHour, false};
    form.Title = "Отчет";
    form.Header = {"A", "", "B"};
    // The trailing empty row is not counted, so Columns=2. Each column is written with Title, ID,
    // Summary and Format in that order.
    form.Columns = {{5, 0, "T1", skSum, 3}, {2, 1, "T2", skNone, 0}, {}};
    IniFile ini(dir / "00000002.ini");
    // The section "Old" written beforehand does not appear in the file, so WriteReportForm
    // replaces the file's whole content.
    ini.WriteString("Old", "Key", "gone");
    WriteReportForm(ini, form);
    ASSERT_TRUE(ini.Save());
    const auto bytes = ReadWholeFile(dir / "00000002.ini");
    ASSERT_TRUE(bytes);
    // DateTitleH is quoted because its value ends in a space. An empty footer is still written as
    // one empty line, and sections are separated by two blank lines.
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()),
              "[Report]\nName=Суточный\nSummary=Итог\nDateTitleH=\"Дата,Время \"\nDateTitleD=Дата\n"
              "DateTitleM=Дата\nDateFormat=DD.MM.YYYY -hh\nTitle=Отчет\nColumns=2\n\n\n"
              "[Header]\n0=A\n1=\n2=B\n\n\n"
              "[Footer]\n0=\n\n\n"
              "[Column0]\nTitle=T1\nID=5\nSummary=csSum\nFormat=%1.3f\n\n\n"
              "[Column1]\nTitle=T2\nID=2\nSummary=csNone\nFormat=%1.0f\n");
}

// A trailing "Копия(n)" gets n + 1, and so does one at the start ("Копия(9) итог" becomes
// "Копия(10) итог"). "Копия (3)" has a space before the bracket, is not counted, and gets "
// Копия(1)" appended. An empty name stays empty.
TEST(CopyName, CountsTheCopies) {
    const std::pair<const char*, const char*> cases[] = {
        {"Суточный", "Суточный Копия(1)"},
        {"Суточный Копия(1)", "Суточный Копия(2)"},
        {"Копия(9) итог", "Копия(10) итог"},
        {"Копия (3)", "Копия (3) Копия(1)"},
        {"", ""},
    };
    for (const auto& [name, copy] : cases)
        EXPECT_EQ(CopyName(name), copy) << name;
}
