// Reading and writing the prepared-report file as JSON.
#include "output/engine/frp_file.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/files.h"

using nlohmann::json;

namespace {

// The format name is the first key written. LoadPreparedReport uses it as a prefix to tell a
// damaged report file from a foreign one.
constexpr const char* kFormatName = "velorm-frp";
// 512 MiB. These limits bound the memory used and the values accepted from a file.
constexpr uint64_t kMaxFileBytes = 512ull << 20;
constexpr size_t kMaxPages = 100000;
constexpr size_t kMaxItems = 5000000;
constexpr double kMaxPageSide = 20000;
constexpr double kMaxFontSize = 500;
constexpr double kMaxFrameWidth = 50;
constexpr size_t kMaxTextBytes = 1 << 20;
constexpr size_t kMaxFontNameBytes = 256;

// A value out of range or of the wrong kind; the message names the field.
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// at() throws for a missing key. The range check is inclusive, and NaN and infinities are refused.
// Every throw reaches the catch in LoadPreparedReport.
double Number(const json& object, const char* key, double low, double high) {
    const json& value = object.at(key);
    if (!value.is_number())
        throw BadValue(std::string("поле ") + key + " не число");
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < low || number > high)
        throw BadValue(std::string("поле ") + key + " вне допустимых пределов");
    return number;
}

// The length is checked on the stored string before it is copied out.
std::string Text(const json& object, const char* key, size_t maxBytes) {
    const json& value = object.at(key);
    if (!value.is_string())
        throw BadValue(std::string("поле ") + key + " не строка");
    if (value.get_ref<const std::string&>().size() > maxBytes)
        throw BadValue(std::string("поле ") + key + " слишком длинное");
    return value.get<std::string>();
}

// The keys here must match those that ItemFrom reads. The alignment is stored as its integer
// value.
json ItemJson(const TextItem& item) {
    return {{"x", item.x},
            {"y", item.y},
            {"w", item.width},
            {"h", item.height},
            {"text", item.text},
            {"font", item.fontName},
            {"size", item.fontSize},
            {"style", item.fontStyle},
            {"align", int(item.alignment)},
            {"frame", item.frameSides},
            {"frameWidth", item.frameWidth}};
}

TextItem ItemFrom(const json& j, const PreparedPage& page) {
    if (!j.is_object())
        throw BadValue("элемент страницы не объект");
    TextItem item;
    // Positions may lie from one page side before the page to two sides past its origin, and sizes
    // from 0 to twice the side. For a 595-wide page, x is accepted in −595 … 1190.
    item.x = Number(j, "x", -page.width, 2 * page.width);
    item.y = Number(j, "y", -page.height, 2 * page.height);
    item.width = Number(j, "w", 0, 2 * page.width);
    item.height = Number(j, "h", 0, 2 * page.height);
    item.text = Text(j, "text", kMaxTextBytes);
    item.fontName = Text(j, "font", kMaxFontNameBytes);
    item.fontSize = Number(j, "size", 0.5, kMaxFontSize);
    // The range is checked before the cast, and the cast drops any fraction. For example, a style
    // of 2.7 is read as 2.
    item.fontStyle = int(Number(j, "style", 0, kFontItalic | kFontBold));
    item.alignment = TextAlign(int(Number(j, "align", 0, int(TextAlign::Right))));
    item.frameSides = int(Number(j, "frame", 0, kFrameAll));
    item.frameWidth = Number(j, "frameWidth", 0, kMaxFrameWidth);
    return item;
}

// A missing "pages" key throws from at(). The item count is summed over all pages and checked
// before each reserve, so the memory reserved stays bounded.
PreparedReport ReportFrom(const json& root) {
    const json& pages = root.at("pages");
    if (!pages.is_array() || pages.size() > kMaxPages)
        throw BadValue("недопустимое число страниц");
    PreparedReport report;
    size_t items = 0;
    for (const json& p : pages) {
        if (!p.is_object())
            throw BadValue("страница не объект");
        PreparedPage page;
        page.width = Number(p, "width", 10, kMaxPageSide);
        page.height = Number(p, "height", 10, kMaxPageSide);
        const json& list = p.at("items");
        if (!list.is_array())
            throw BadValue("список элементов страницы не массив");
        items += list.size();
        if (items > kMaxItems)
            throw BadValue("слишком много элементов");
        page.items.reserve(list.size());
        for (const json& item : list)
            page.items.push_back(ItemFrom(item, page));
        report.pages.push_back(std::move(page));
    }
    return report;
}

}  // namespace

bool SavePreparedReport(const PreparedReport& report, const std::string& path, std::string& error) {
    json pages = json::array();
    for (const PreparedPage& page : report.pages) {
        json items = json::array();
        for (const TextItem& item : page.items)
            items.push_back(ItemJson(item));
        pages.push_back({{"width", page.width}, {"height", page.height}, {"items", items}});
    }
    // nlohmann::json keeps object keys sorted, so "format" comes before "pages" and "version".
    // With indent −1 the dump therefore begins with exactly the prefix that LoadPreparedReport
    // checks.
    const json root = {{"format", kFormatName}, {"version", kFrpVersion}, {"pages", pages}};
    // The replace handler writes invalid UTF-8 in texts as U+FFFD instead of letting dump throw.
    if (!WriteFileAtomic(path, root.dump(-1, ' ', false, json::error_handler_t::replace))) {
        error = "Не удалось записать файл отчета: " + path;
        return false;
    }
    return true;
}

std::optional<PreparedReport> LoadPreparedReport(const std::string& path, std::string& error) {
    std::error_code ec;
    // A size error is ignored here; a file that cannot be read is then reported by the read below.
    // Checking the size first refuses an oversized file before reading it.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxFileBytes) {
        error = "Файл отчета слишком велик: " + path;
        return std::nullopt;
    }
    const auto bytes = ReadWholeFile(path, kMaxFileBytes);
    if (!bytes) {
        error = "Не удалось прочитать файл отчета: " + path;
        return std::nullopt;
    }
    // A file that starts as this writer starts it but fails later checks is reported as damaged,
    // not as foreign.
    const std::string prefix = std::string("{\"format\":\"") + kFormatName + "\"";
    const bool ours =
        bytes->size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes->begin());
    // With exceptions off, a syntax error gives a discarded value, which is not an object, so it
    // ends in the format error below.
    const json root = json::parse(bytes->begin(), bytes->end(), nullptr, false);
    const auto format = root.is_object() ? root.find("format") : root.end();
    // A "format" that is not that exact string, including one that is not a string, fails the
    // comparison.
    if (format == root.end() || *format != kFormatName) {
        error = ours ? "Файл отчета поврежден: " + path
                     : "Файл не является файлом отчета Velorm: " + path;
        return std::nullopt;
    }
    const auto version = root.find("version");
    // The version must be an integer of at least 1. Versions above kFrpVersion are refused next
    // with their number.
    if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() < 1) {
        error = "Файл отчета поврежден: " + path + " (нет номера версии)";
        return std::nullopt;
    }
    if (version->get<int64_t>() > kFrpVersion) {
        error = "Файл отчета создан более новой версией программы (версия формата " +
                std::to_string(version->get<int64_t>()) + "): " + path;
        return std::nullopt;
    }
    // BadValue and the json exceptions for missing keys and wrong kinds are all reported with
    // their message in parentheses.
    try {
        return ReportFrom(root);
    } catch (const std::exception& e) {
        error = "Файл отчета поврежден: " + path + " (" + e.what() + ")";
        return std::nullopt;
    }
}
