// The date format's three choices, composed and read back, and the previews of the labels.
#include "screens/editor/date_format.h"

#include <gtest/gtest.h>

TEST(DateFormat, EveryChoiceComposesAndReadsBack) {
    struct Case {
        int time;
        bool minutes;
        const char* timePart;
    };
    const Case cases[] = {
        {dtStartHour, false, "hh"},       {dtEndHour, false, "-hh"},
        {dtStartEndHour, false, "hh-hh"}, {dtStartHour, true, "hh:nn"},
        {dtEndHour, true, "-hh:nn"},      {dtStartEndHour, true, "hh:nn-hh:nn"},
    };
    for (const Case& c : cases) {
        for (bool fourDigits : {false, true}) {
            const DateChoice choice{fourDigits, c.time, c.minutes};
            const std::string format = ComposeDateFormat(choice);
            EXPECT_EQ(format,
                      std::string("DD.MM.") + (fourDigits ? "YYYY" : "YY") + " " + c.timePart);
            const DateChoice back = DecomposeDateFormat(format);
            EXPECT_EQ(back.TimeChoice, c.time) << format;
            EXPECT_EQ(back.Minutes, c.minutes) << format;
            EXPECT_EQ(back.FourDigitYear, fourDigits) << format;
        }
    }
}

TEST(DateFormat, StoredFormatsOfOtherShapes) {
    struct Case {
        const char* stored;
        DateChoice expected;
    };
    const Case cases[] = {
        {"", {false, dtStartHour, true}},              // missing: "DD.MM.YY HH:NN"
        {"DD.MM.YYYY", {true, dtStartHour, true}},     // no time part: "HH:NN"
        {"dd.mm.yyyy -HH", {true, dtEndHour, false}},  // letter case does not matter
        {"DD/MM/YY HH:NN-HH:NN", {false, dtStartEndHour, true}},
    };
    for (const Case& c : cases) {
        const DateChoice d = DecomposeDateFormat(c.stored);
        EXPECT_EQ(d.FourDigitYear, c.expected.FourDigitYear) << c.stored;
        EXPECT_EQ(d.TimeChoice, c.expected.TimeChoice) << c.stored;
        EXPECT_EQ(d.Minutes, c.expected.Minutes) << c.stored;
    }
}

TEST(DateFormat, PreviewsAreTheLabelsOfTheThreeReportKinds) {
    const TDateTime t = EncodeDateTime(2024, 3, 14, 10, 30, 0, 0);
    // The blanks are those the report table prints: the date part keeps the blank before the
    // time, the label adds one, and the time part keeps its own.
    const DatePreviews start = MakeDatePreviews("DD.MM.YYYY hh:nn", t);
    EXPECT_EQ(start.Hour, "14.03.2024   10:00");
    EXPECT_EQ(start.Day, "14.03.2024  ");
    EXPECT_EQ(start.Month, "03.2024  ");
    EXPECT_EQ(MakeDatePreviews("DD.MM.YY -hh", t).Hour, "14.03.24  11");
    EXPECT_EQ(MakeDatePreviews("DD.MM.YY hh:nn-hh:nn", t).Hour, "14.03.24   10:00- 11:00");
}
