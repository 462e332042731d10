// IniFile: tolerant reading, file order, number parsing, value round trips and atomic saving.
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// Gives the file's bytes as a string, or the marker "<unreadable>" when the read fails, so a
// missing file shows up as a plain mismatch in EXPECT_EQ.
std::string ReadText(const std::string& path) {
    auto data = ReadWholeFile(path);
    return data ? std::string(data->begin(), data->end()) : std::string("<unreadable>");
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

}  // namespace

// With no file on disk, Loaded() is false and every read gives its default. Save then creates the
// file.
TEST(IniFile, MissingFileReadsDefaultsAndSaveCreatesIt) {
    TempDir dir;
    IniFile ini(dir / "new.ini");
    EXPECT_FALSE(ini.Loaded());
    EXPECT_EQ(ini.ReadString("Common", "WayBD", "def"), "def");
    EXPECT_EQ(ini.ReadInteger("Common", "Kind", -1), -1);
    EXPECT_TRUE(ini.ReadSections().empty());
    ini.WriteString("Common", "WayBD", "/data/db.zip");
    ini.WriteInteger("Common", "BDZemratype", 0);
    ASSERT_TRUE(ini.Save());
    // The expected text shows that keys are saved in the order they were written and that each
    // line ends in a bare "\n".
    EXPECT_EQ(ReadText(dir / "new.ini"), "[Common]\nWayBD=/data/db.zip\nBDZemratype=0\n");
}

TEST(IniFile, DirectoryIsNotLoaded) {
    TempDir dir;
    // MakeDir gives a directory whose name looks like an ini file; opening it must not count as
    // loaded.
    IniFile ini(dir.MakeDir("sub.ini"));
    EXPECT_FALSE(ini.Loaded());
}

TEST(IniFile, LineEndingsJunkAndMissingFinalNewline) {
    TempDir dir;
    using namespace std::string_literals;
    // The "s" suffix makes a std::string that keeps the embedded NUL bytes; a plain char array
    // would end at the first one. The text mixes CRLF and LF endings and has junk before the first
    // section, a line without '=' and a last line with no newline.
    const std::string text =
        "\x01\x02\xFF\xFE junk\0more\r\n"s
        "[Common]\r\n"
        "VS=1\r\n"
        "\0\0\0\n[Link]\n"
        "Type=3\n"
        "garbage line without equals\n"
        "Timeout=250";
    IniFile ini(dir.WriteFile("m.ini", text));
    EXPECT_TRUE(ini.Loaded());
    EXPECT_EQ(ini.ReadInteger("Common", "VS", -1), 1);
    EXPECT_EQ(ini.ReadInteger("Link", "Type", -1), 3);
    EXPECT_EQ(ini.ReadInteger("Link", "Timeout", -1), 250);
    // The line without '=' adds no key, and the unterminated last line still gives Timeout.
    EXPECT_EQ(ini.ReadSection("Link"), (std::vector<std::string>{"Type", "Timeout"}));
}

// Section and key lookups ignore case. A second "[REPORT]" merges into the first "[Report]" rather
// than forming a new section.
TEST(IniFile, NamesIgnoreCaseAndDuplicatesMerge) {
    TempDir dir;
    IniFile ini(dir.WriteFile("d.ini",
                              "[Report]\nName=first\nColumns=2\n"
                              "[Other]\nx=1\n"
                              "[REPORT]\nname=second\nTitle=T\n"));
    EXPECT_TRUE(ini.SectionExists("report"));
    EXPECT_TRUE(ini.ValueExists("rePort", "COLUMNS"));
    EXPECT_FALSE(ini.ValueExists("Report", "Missing"));
    EXPECT_FALSE(ini.SectionExists("Missing"));
    // The later "name=second" overrides the earlier value.
    EXPECT_EQ(ini.ReadString("report", "NAME", ""), "second");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Report", "Other"}));
    // The merged section keeps the first spelling and position of the section and of "Name", takes
    // its value from the later line, and appends "Title" after "Columns".
    EXPECT_EQ(ini.ReadSectionValues("Report"),
              (Pairs{{"Name", "second"}, {"Columns", "2"}, {"Title", "T"}}));
}

// Sections and keys keep file order, not sorted order: "10", "2", "1" stays as written.
TEST(IniFile, SectionsAndKeysComeInFileOrderNewOnesLast) {
    TempDir dir;
    IniFile ini(dir.WriteFile("o.ini",
                              "[Zeta]\nk9=a\nk1=b\nK5=c\n"
                              "[alpha]\n"
                              "[Mid]\n10=x\n2=y\n1=z\n"));
    ini.WriteString("New", "b", "1");
    ini.WriteString("Zeta", "a0", "new");
    // Writing "k1" through "zeta" changes the value in place and keeps the file's spellings. The
    // new key "a0" goes to the end of Zeta, and the new section "New" goes after all others.
    ini.WriteString("zeta", "k1", "changed");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Zeta", "alpha", "Mid", "New"}));
    EXPECT_EQ(ini.ReadSection("Zeta"), (std::vector<std::string>{"k9", "k1", "K5", "a0"}));
    EXPECT_EQ(ini.ReadSection("Mid"), (std::vector<std::string>{"10", "2", "1"}));
    EXPECT_TRUE(ini.ReadSection("alpha").empty());
    // An empty section and an absent one both list no keys.
    EXPECT_TRUE(ini.ReadSection("absent").empty());
    EXPECT_EQ(ini.ReadSectionValues("Zeta"),
              (Pairs{{"k9", "a"}, {"k1", "changed"}, {"K5", "c"}, {"a0", "new"}}));
}

// Each value is written, then read as an integer with default -7 and as a bool with default true.
// Integers take an optional sign, '$' or "0x" hex in any case, and the full long long range.
// Overflow, trailing characters, blanks, bare prefixes, decimals and words give the default. A
// bool is false only for a value that parses to 0 ("0", "$0"); an unparsable value gives the
// default. "$FFFFFFFF" reads as 4294967295, not -1.
TEST(IniFile, IntegerBooleanAndFloatParsing) {
    struct Case {
        const char* value;
        long long integer;  // read with default -7
        bool boolean;       // read with default true
    };
    const Case cases[] = {
        {"12", 12, true},
        {"0", 0, false},
        {"-5", -5, true},
        {"+3", 3, true},
        {"2", 2, true},
        {"$FF", 255, true},
        {"$ff", 255, true},
        {"$0", 0, false},
        {"0x1A", 26, true},
        {"0X1a", 26, true},
        {"-$10", -16, true},
        {"$FFFFFFFF", 4294967295LL, true},
        {"9223372036854775807", 9223372036854775807LL, true},
        {"-9223372036854775808", LLONG_MIN, true},
        {"9223372036854775808", -7, true},
        {"99999999999999999999", -7, true},
        {"", -7, true},
        {"abc", -7, true},
        {"12abc", -7, true},
        {"1 2", -7, true},
        {"$", -7, true},
        {"0x", -7, true},
        {"$G1", -7, true},
        {"1.5", -7, true},
        {"true", -7, true},
        {"--1", -7, true},
    };
    TempDir dir;
    IniFile ini(dir / "n.ini");
    for (const Case& c : cases) {
        ini.WriteString("N", "k", c.value);
        EXPECT_EQ(ini.ReadInteger("N", "k", -7), c.integer) << c.value;
        EXPECT_EQ(ini.ReadBool("N", "k", true), c.boolean) << c.value;
    }
    EXPECT_FALSE(ini.ReadBool("N", "absent", false));
    // An absent key returns whichever default the caller passes.
    EXPECT_TRUE(ini.ReadBool("N", "absent", true));

    // ReadFloat takes '.' or ',' as the decimal mark and an exponent. A second mark or trailing
    // text gives the default -1.
    const std::pair<const char*, double> floats[] = {
        {"1.5", 1.5}, {"1,5", 1.5}, {"-2e3", -2000}, {"+0.25", 0.25}, {"7", 7},
        {"", -1},     {"x", -1},    {"1.5.2", -1},   {"1,5x", -1},
    };
    for (const auto& [text, expected] : floats) {
        ini.WriteString("F", "v", text);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "v", -1), expected) << text;
    }
}

// Values with edge blanks, tabs, '=', quotes, Cyrillic text, a comment or section look, or nothing
// at all must read back byte for byte after a Save and a fresh load.
TEST(IniFile, WrittenValuesReadBackIdenticalAfterSave) {
    const std::string values[] = {
        "plain",           "  leading",       "trailing  ", " both ",  "\tTab", "a=b=c",
        "Дата, Время",     "\"quoted\"",      "\"",         "\" half", "",      " ",
        "; not a comment", "[not a section]", "%1.2f",
    };
    TempDir dir;
    const std::string path = dir / "rt.ini";
    {
        // The writer is destroyed at the closing brace, before the reader opens the file.
        IniFile ini(path);
        for (size_t i = 0; i < std::size(values); ++i)
            ini.WriteString("Отчет", "key" + std::to_string(i), values[i]);
        ini.WriteBool("Flags", "on", true);
        ini.WriteBool("Flags", "off", false);
        ini.WriteInteger("Flags", "neg", -42);
        // The float is later compared with EXPECT_EQ, not with a tolerance, so the saved text must
        // carry enough digits to give back exactly 0.1.
        ini.WriteFloat("Flags", "f", 0.1);
        ASSERT_TRUE(ini.Save());
    }
    IniFile back(path);
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(back.ReadString("Отчет", "key" + std::to_string(i), "<absent>"), values[i])
            << '[' << values[i] << ']';
    // WriteBool stores the digits "1" and "0".
    EXPECT_EQ(back.ReadString("Flags", "on", ""), "1");
    EXPECT_EQ(back.ReadString("Flags", "off", ""), "0");
    EXPECT_EQ(back.ReadInteger("Flags", "neg", 0), -42);
    EXPECT_EQ(back.ReadFloat("Flags", "f", 0), 0.1);
}

// The key under the empty-named section "[]" starts with the UTF-8 byte order mark. These bytes
// must stay part of the key through a read, a save and a reread.
TEST(IniFile, KeyStartingWithByteOrderMarkSurvivesSave) {
    TempDir dir;
    const std::string path = dir.WriteFile("bom.ini", "[]\n\xEF\xBB\xBFkey=2\n[Common]\nVS=1\n");
    {
        IniFile ini(path);
        ASSERT_EQ(ini.ReadString("", "\xEF\xBB\xBFkey", ""), "2");
        ASSERT_TRUE(ini.Save());
    }
    IniFile back(path);
    EXPECT_EQ(back.ReadString("", "\xEF\xBB\xBFkey", "<absent>"), "2");
    EXPECT_EQ(back.ReadInteger("Common", "VS", 0), 1);
    // A signature written by an editor at the start of the file is still not part of a name.
    IniFile signed_(dir.WriteFile("signed.ini", "\xEF\xBB\xBF[Common]\nVS=3\n"));
    EXPECT_EQ(signed_.ReadInteger("Common", "VS", 0), 3);
}

// Line breaks inside values, section names and keys must not become new lines in the file.
TEST(IniFile, LineBreaksCannotAddLinesToTheFile) {
    TempDir dir;
    const std::string path = dir / "inj.ini";
    {
        IniFile ini(path);
        ini.WriteString("Report", "Title", "A\r\n[Link]\nType=5");
        ini.WriteString("Report\nX", "Key\n", "v");
        ASSERT_TRUE(ini.Save());
    }
    IniFile back(path);
    // The LF inside the section name turns into a blank, so no "[Link]" section appears.
    EXPECT_EQ(back.ReadSections(), (std::vector<std::string>{"Report", "Report X"}));
    // CR and LF each become one blank: "A\r\n" turns into "A" followed by two blanks.
    EXPECT_EQ(back.ReadString("Report", "Title", ""), "A  [Link] Type=5");
    // The key written as "Key\n" is found back as "Key".
    EXPECT_EQ(back.ReadString("Report X", "Key", ""), "v");
}

// Save rewrites the existing file in place. It keeps comments, blank lines and section order,
// turns CRLF into LF, and ends the last line with a newline.
TEST(IniFile, SaveKeepsOtherSectionsKeysAndComments) {
    TempDir dir;
    const std::string path = dir.WriteFile("keep.ini",
                                           "; settings\n"
                                           "\n"
                                           "[Common]\r\n"
                                           "WayBD=/db\r\n"
                                           "; the reports\r\n"
                                           "WayReports=/rep\r\n"
                                           "[Link]\r\n"
                                           "Type=1\r\n"
                                           "[Options]\r\n"
                                           "TreeViewType=2");
    IniFile ini(path);
    ini.WriteString("Link", "Type", "4");
    ini.WriteString("Common", "WayFast", "/fast");
    ini.WriteString("Extra", "k", "v");
    ASSERT_TRUE(ini.Save());
    // This exact text pins the blank lines Save adds around sections and comments, so any change
    // to spacing shows up here. The new key WayFast lands after the last key of Common, and the
    // new section goes at the end.
    EXPECT_EQ(ReadText(path),
              "; settings\n"
              "\n"
              "\n"
              "[Common]\n"
              "WayBD=/db\n"
              "\n"
              "; the reports\n"
              "WayReports=/rep\n"
              "WayFast=/fast\n"
              "\n"
              "\n"
              "[Link]\n"
              "Type=4\n"
              "\n"
              "\n"
              "[Options]\n"
              "TreeViewType=2\n"
              "\n"
              "\n"
              "[Extra]\n"
              "k=v\n");
}

// DeleteKey and EraseSection ignore case and quietly accept names that do not exist.
TEST(IniFile, EraseAndDelete) {
    TempDir dir;
    const std::string path = dir.WriteFile("e.ini",
                                           "[A]\nx=1\ny=2\n"
                                           "[B]\nz=3\n"
                                           "[C]\nw=4\n");
    {
        IniFile ini(path);
        ini.DeleteKey("a", "X");
        ini.DeleteKey("B", "z");
        ini.DeleteKey("B", "absent");
        ini.EraseSection("absent");
        EXPECT_EQ(ini.ReadSectionValues("A"), (Pairs{{"y", "2"}}));
        EXPECT_TRUE(ini.SectionExists("B"));  // a section left without keys stays
        ini.EraseSection("c");
        EXPECT_FALSE(ini.SectionExists("C"));
        ini.EraseSection("A");
        ini.WriteString("A", "again", "1");  // a rewritten section moves to the end
        EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"B", "A"}));
        ASSERT_TRUE(ini.Save());
    }
    IniFile back(path);
    EXPECT_EQ(back.ReadSections(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(back.ReadSectionValues("A"), (Pairs{{"again", "1"}}));
    // After EraseAllSections nothing of the old file survives the next Save, not even blank lines
    // or comments.
    back.EraseAllSections();
    EXPECT_TRUE(back.ReadSections().empty());
    back.WriteString("Report", "Name", "n");
    ASSERT_TRUE(back.Save());
    EXPECT_EQ(ReadText(path), "[Report]\nName=n\n");
}

// What Save() writes can always be read back: a file the constructor could not read is not
// replaced, and a text over the reader's limit is not written.
TEST(IniFile, NeverOverwritesAnUnreadableFileNorWritesOverTheLimit) {
    TempDir dir;
    const std::string original = "[Common]\nWayBD=/old\n";

    const std::string oversized = dir.WriteFile("big.ini", original);
    // resize_file pads the file to one byte past the limit, so the constructor refuses to load it.
    std::filesystem::resize_file(oversized, kMaxIniFileBytes + 1);
    IniFile big(oversized);
    EXPECT_FALSE(big.Loaded());
    EXPECT_EQ(big.LoadError(), "файл больше 32 МБ");
    big.WriteString("Options", "TreeViewType", "1");
    EXPECT_FALSE(big.Save());
    // Because the file could not be read, Save must not replace it: its size stays at
    // kMaxIniFileBytes + 1.
    EXPECT_EQ(FileSize(oversized), kMaxIniFileBytes + 1);

    const std::string path = dir.WriteFile("s.ini", original);
    IniFile growing(path);
    EXPECT_TRUE(growing.LoadError().empty());
    // A value of kMaxIniFileBytes characters plus the rest of the text goes over the limit. Save
    // fails and the old file stays as it was.
    growing.WriteString("Common", "Big", std::string(kMaxIniFileBytes, 'x'));
    EXPECT_FALSE(growing.Save());
    EXPECT_EQ(ReadText(path), original);

    // A missing file is not a load error; only an unreadable one is.
    EXPECT_TRUE(IniFile(dir / "missing.ini").LoadError().empty());
}
