// cp1251 and cp866 conversions, including characters the target code page lacks.
#include "platform/codepage.h"

#include <gtest/gtest.h>

TEST(CodePage, Cp1251RoundTripOfCyrillic) {
    const std::string utf8 = "Отчет за сутки №5";
    std::string sys = Utf8ToSys(utf8);
    EXPECT_EQ(sys.size(), 17u);                           // one byte per character
    EXPECT_EQ(static_cast<unsigned char>(sys[0]), 0xCE);  // "О"
    EXPECT_EQ(SysToUtf8(sys), utf8);
}

TEST(CodePage, Cp866NamesOfZipEntries) {
    const std::string oem = "\x8E\xE2\xE7\xA5\xE2";  // "Отчет" in cp866
    EXPECT_EQ(OemToUtf8(oem), "Отчет");
    EXPECT_EQ(Utf8ToOem("Отчет"), oem);
}

TEST(CodePage, MissingCharactersBecomeQuestionMarks) {
    // "€" exists in cp1251 but not in cp866; "中" in neither; a stray byte is not UTF-8.
    EXPECT_EQ(Utf8ToOem("a€b"), "a?b");
    EXPECT_EQ(Utf8ToSys("x中y"), "x?y");
    EXPECT_EQ(Utf8ToSys("p\xFFq"), "p?q");
    EXPECT_EQ(SysToUtf8("\x98"), "?");  // unassigned in cp1251
    EXPECT_EQ(SysToUtf8("plain ascii"), "plain ascii");
}

TEST(CodePage, Utf8Validity) {
    EXPECT_TRUE(IsValidUtf8("Путь"));
    EXPECT_FALSE(IsValidUtf8("\xCF\xF3\xF2\xFC"));  // "Путь" in cp1251
}

// Every Cyrillic letter and the signs old database files hold, in both code pages and both
// directions: the tables of the operating system (iconv or Windows) must give these bytes.
TEST(CodePage, CyrillicAlphabetAndSignsByByte) {
    const std::string upper = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    const std::string lower = "абвгдежзийклмнопрстуфхцчшщъыьэюя";
    std::string oem, sys;
    for (int i = 0; i < 32; ++i) {
        oem += char(0x80 + i);
        sys += char(0xC0 + i);
    }
    for (int i = 0; i < 32; ++i) {
        oem += char(i < 16 ? 0xA0 + i : 0xE0 + i - 16);
        sys += char(0xE0 + i);
    }
    EXPECT_EQ(OemToUtf8(oem), upper + lower);
    EXPECT_EQ(SysToUtf8(sys), upper + lower);
    EXPECT_EQ(Utf8ToOem(upper + lower), oem);
    EXPECT_EQ(Utf8ToSys(upper + lower), sys);

    const struct {
        const char* utf8;
        const char* oem;  // "?" where cp866 lacks the sign
        const char* sys;  // "?" where cp1251 lacks it
    } signs[] = {
        {"Ё", "\xF0", "\xA8"}, {"ё", "\xF1", "\xB8"},
        {"№", "\xFC", "\xB9"}, {"«", "?", "\xAB"},
        {"»", "?", "\xBB"},    {"€", "?", "\x88"},
        {"─", "\xC4", "?"},    {"│", "\xB3", "?"},
        {"┌", "\xDA", "?"},    {"°", "\xF8", "\xB0"},
        {"·", "\xFA", "\xB7"}, {"Ї", "\xF4", "\xAF"},
        {"a b", "a b", "a b"}, {"Отчёт 1", "\x8E\xE2\xE7\xF1\xE2 1", "\xCE\xF2\xF7\xB8\xF2 1"},
    };
    for (const auto& s : signs) {
        EXPECT_EQ(Utf8ToOem(s.utf8), s.oem) << s.utf8;
        EXPECT_EQ(Utf8ToSys(s.utf8), s.sys) << s.utf8;
        if (std::string(s.oem) != "?") {
            EXPECT_EQ(OemToUtf8(s.oem), s.utf8) << s.utf8;
        }
        if (std::string(s.sys) != "?") {
            EXPECT_EQ(SysToUtf8(s.sys), s.utf8) << s.utf8;
        }
    }
}

// Broken UTF-8 gives one "?" per broken sequence, whatever the system's tables are.
TEST(CodePage, BrokenUtf8BecomesOneQuestionMarkPerSequence) {
    const struct {
        const char* utf8;
        const char* sys;
    } cases[] = {
        {"a\xD0", "a?"},            // cut off at the end
        {"\xC0\xAF", "??"},         // overlong "/"
        {"\xED\xA0\x80x", "?x"},    // a surrogate
        {"\xF4\x90\x80\x80", "?"},  // beyond U+10FFFF
        {"\x80\xD0\x96", "?\xC6"},  // a stray continuation, then "Ж"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToSys(c.utf8), c.sys) << c.utf8;
        EXPECT_FALSE(IsValidUtf8(c.utf8)) << c.utf8;
    }
}
