// The prepared-report file: round trip, and files that are not ours, damaged, newer or absurd.
#include "output/engine/frp_file.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/print_fixture.h"
#include "support/temp_dir.h"

namespace {

// Expected by the round-trip test to span at least two pages.
PreparedReport SampleReport() {
    return PrepareSampleBlank(90, 4);
}

// Compares every field the file stores, one by one, so a failure names the field that changed.
void ExpectSameItems(const TextItem& a, const TextItem& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.fontName, b.fontName);
    EXPECT_EQ(a.fontSize, b.fontSize);
    EXPECT_EQ(a.fontStyle, b.fontStyle);
    EXPECT_EQ(a.alignment, b.alignment);
    EXPECT_EQ(a.frameSides, b.frameSides);
    EXPECT_EQ(a.frameWidth, b.frameWidth);
}

// Saving and loading must give back the same page sizes and the same items in the same order on
// every page.
TEST(FrpFile, RoundTripKeepsEveryPageAndItem) {
    TempDir dir;
    const PreparedReport report = SampleReport();
    ASSERT_GE(report.pages.size(), 2u);
    std::string error;
    ASSERT_TRUE(SavePreparedReport(report, dir / "r.frp", error)) << error;
    const auto loaded = LoadPreparedReport(dir / "r.frp", error);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(loaded->pages.size(), report.pages.size());
    for (size_t p = 0; p < report.pages.size(); ++p) {
        EXPECT_EQ(loaded->pages[p].width, report.pages[p].width);
        EXPECT_EQ(loaded->pages[p].height, report.pages[p].height);
        ASSERT_EQ(loaded->pages[p].items.size(), report.pages[p].items.size());
        for (size_t i = 0; i < report.pages[p].items.size(); ++i)
            ExpectSameItems(loaded->pages[p].items[i], report.pages[p].items[i]);
    }
}

TEST(FrpFile, BadFilesGiveAClearMessage) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(SavePreparedReport(SampleReport(), dir / "good.frp", error));
    const auto good = ReadWholeFile(dir / "good.frp");
    const std::string goodText(good->begin(), good->end());
    // An item with every field present and valid, so each case can break exactly one thing.
    const std::string item =
        R"({"x":1,"y":1,"w":10,"h":10,"text":"a","font":"Arial","size":10,"style":0,)"
        R"("align":0,"frame":0,"frameWidth":1})";
    // Builds an otherwise well-formed file with one page of height 1122, whose width and items the
    // case supplies.
    const auto page = [&](const std::string& width, const std::string& items) {
        return R"({"format":"velorm-frp","pages":[{"height":1122,"items":[)" + items +
               R"(],"width":)" + width + R"(}],"version":1})";
    };
    struct Case {
        const char* name;
        std::string contents;
        const char* message;
    };
    // Each case must fail with a message containing its phrase. "huge page" gives a width of 1e12,
    // and "nan style" appends a second "size" key that holds text.
    const Case cases[] = {
        {"text", "просто текст", "не является файлом отчета"},
        {"other json", R"({"pages":[]})", "не является файлом отчета"},
        {"empty", "", "не является файлом отчета"},
        {"truncated", goodText.substr(0, goodText.size() / 2), "поврежден"},
        {"newer", R"({"format":"velorm-frp","pages":[],"version":2})", "более новой версией"},
        {"no version", R"({"format":"velorm-frp","pages":[]})", "поврежден"},
        {"huge page", page("1e12", item), "вне допустимых пределов"},
        {"negative width", page("794", R"({"x":1,"y":1,"w":-5,"h":10})"), "поврежден"},
        {"missing field", page("794", R"({"x":1})"), "поврежден"},
        {"wrong kind", page("794", R"("item")"), "не объект"},
        {"nan style", page("794", item.substr(0, item.size() - 1) + R"(,"size":"big"})"),
         "поврежден"},
        {"pages not array", R"({"format":"velorm-frp","pages":{},"version":1})", "страниц"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.WriteFile(std::string(c.name) + ".frp", c.contents);
        error.clear();
        EXPECT_FALSE(LoadPreparedReport(path, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        // Every message also has to contain the file's path.
        EXPECT_NE(error.find(path), std::string::npos) << c.name;
    }
    error.clear();
    // A file that cannot be read at all gets its own message rather than one of the format errors
    // above.
    EXPECT_FALSE(LoadPreparedReport(dir / "absent.frp", error));
    EXPECT_NE(error.find("Не удалось прочитать"), std::string::npos);
}

// A key holding a value of another kind than the one written there (the first case is the
// file that once aborted the program) is refused with a message, never thrown out of the reader.
TEST(FrpFile, WronglyTypedValuesAreRefused) {
    TempDir dir;
    const std::string item =
        R"({"x":1,"y":1,"w":10,"h":10,"text":"a","font":"Arial","size":10,"style":0,)"
        R"("align":0,"frame":0,"frameWidth":1})";
    const auto withItem = [](const std::string& items) {
        return R"({"format":"velorm-frp","pages":[{"height":1122,"items":[)" + items +
               R"(],"width":794}],"version":1})";
    };
    // Finds the first "key": in the item and skips past it: key.size() + 3 covers the two quotes
    // and the colon, so "size": is 4 + 3 = 7 characters. The value up to the next comma or closing
    // brace is then replaced, which turns "align":0 into "align":9.
    const auto replaced = [&](const std::string& key, const std::string& value) {
        std::string text = item;
        const size_t at = text.find("\"" + key + "\":") + key.size() + 3;
        text.replace(at, text.find_first_of(",}", at) - at, value);
        return withItem(text);
    };
    struct Case {
        const char* name;
        std::string contents;
        const char* message;
    };
    const Case cases[] = {
        {"format is a number", R"({"format":7,"pages":[],"version":1})", "не является"},
        {"format is an array", R"({"format":["velorm-frp"],"pages":[],"version":1})",
         "не является"},
        {"format is null", R"({"format":null})", "не является"},
        {"root is an array", R"([{"format":"velorm-frp"}])", "не является"},
        {"version is text", R"({"format":"velorm-frp","pages":[],"version":"1"})", "версии"},
        {"version is fractional", R"({"format":"velorm-frp","pages":[],"version":1.5})", "версии"},
        {"version is an object", R"({"format":"velorm-frp","pages":[],"version":{}})", "версии"},
        {"pages is text", R"({"format":"velorm-frp","pages":"all","version":1})", "страниц"},
        {"page is a number", R"({"format":"velorm-frp","pages":[3],"version":1})", "не объект"},
        {"items is an object",
         R"({"format":"velorm-frp","pages":[{"width":794,"height":1122,"items":{}}],"version":1})",
         "не массив"},
        {"width is text",
         R"({"format":"velorm-frp","pages":[{"width":"794","height":1122,"items":[]}],)"
         R"("version":1})",
         "не число"},
        {"text is a number", replaced("text", "12"), "не строка"},
        {"font is an object", replaced("font", "{}"), "не строка"},
        {"size is text", replaced("size", "\"10\""), "не число"},
        {"style is true", replaced("style", "true"), "не число"},
        {"align out of range", replaced("align", "9"), "вне допустимых"},
        {"frame is null", replaced("frame", "null"), "не число"},
        {"frame width negative", replaced("frameWidth", "-1"), "вне допустимых"},
    };
    // Each case overwrites the same file, so no case can see another's contents.
    for (const Case& c : cases) {
        const std::string path = dir.WriteFile("typed.frp", c.contents);
        std::string error;
        std::optional<PreparedReport> loaded;
        // The loader has to report the refusal through the error text and an empty result, never
        // by throwing.
        EXPECT_NO_THROW(loaded = LoadPreparedReport(path, error)) << c.name;
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    // The untouched item loads, so each refusal above comes from the one replaced value alone.
    EXPECT_TRUE(LoadPreparedReport(dir.WriteFile("typed.frp", withItem(item)), error)) << error;
}

}  // namespace
