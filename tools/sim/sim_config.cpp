// Reading the simulator's JSON configuration.
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "sim_model.h"

namespace sim {

namespace {
using nlohmann::json;

constexpr long long kMaxDepth = 1000000;  // records in one archive ring
constexpr int kMaxFault = 1000000;
constexpr int kMaxNoise = 65536;  // bytes before every answer
constexpr int kMaxDelayMs = 60000;

// "2024-03-15 10:30:00" or "2024-03-15T10:30:00".
TDateTime ParseTime(const std::string& text) {
    // Each field starts at zero and the separator is read as any single character, so "2024-03-15"
    // alone (three fields matched) gives midnight and either a space or a T may join date and
    // time; a date or time the encoders reject throws.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = ' ';
    const int n = std::sscanf(text.c_str(), "%d-%d-%d%c%d:%d:%d", &y, &mo, &d, &sep, &h, &mi, &s);
    TDateTime date = 0, time = 0;
    if (n < 3 || !TryEncodeDate(y, mo, d, date) || !TryEncodeTime(h, mi, s, 0, time))
        throw std::runtime_error("bad time \"" + text + "\" (want YYYY-MM-DD HH:MM:SS)");
    // The result is the date's day value plus the time-of-day fraction.
    return date + time;
}

// An integer of the JSON text; a fraction, a text or a value out of [low, high] is refused,
// so no conversion below is handed a value it cannot hold.
long long Integer(const json& value, long long low, long long high) {
    if (!value.is_number_integer())
        throw std::runtime_error("an integer is expected, not " + value.dump());
    // An unsigned value above high would wrap when read as long long, so it is forced to high + 1
    // to fall into the range error below; for example 18446744073709551615 with high 0xFFFFFFFF is
    // refused rather than turned into -1.
    const long long number = value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(high)
                                 ? high + 1
                                 : value.get<long long>();
    if (number < low || number > high)
        throw std::runtime_error(value.dump() + " is out of range " + std::to_string(low) + ".." +
                                 std::to_string(high));
    return number;
}

// An integer, or a text of hexadecimal digits.
long long Number(const json& value, long long low = 0, long long high = 0xFFFFFFFFll) {
    if (!value.is_string())
        return Integer(value, low, high);
    const std::string& text = value.get_ref<const std::string&>();
    long long number = 0;
    // The text is read entirely as base 16 with no prefix: "F040" gives 61504, while "0x10" stops
    // at the x and is refused, as is an empty text or a value outside [low, high].
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || number < low ||
        number > high)
        throw std::runtime_error("bad hexadecimal number \"" + text + "\"");
    return number;
}

int Int(const json& object, const char* key, int fallback, int low, int high) {
    // A missing key yields the fallback unchecked; a present one must pass the range check.
    return object.contains(key) ? static_cast<int>(Integer(object[key], low, high)) : fallback;
}

Bytes HexBytes(const std::string& text) {
    Bytes out;
    // Digits are taken in pairs, so "0A1B" gives {0Ah, 1Bh}, an odd trailing digit is dropped and
    // an empty text gives no bytes; a pair that is not hexadecimal throws.
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<uint8_t>(Number(json(text.substr(i, 2)), 0, 0xFF)));
    return out;
}

ArchiveKind Kind(const std::string& text) {
    if (text == "hourly")
        return ArchiveKind::Hour;
    if (text == "daily")
        return ArchiveKind::Day;
    if (text == "monthly")
        return ArchiveKind::Month;
    throw std::runtime_error("archive kind must be hourly, daily or monthly, not \"" + text + "\"");
}

SimModule Module(const json& j) {
    SimModule m;
    m.net = static_cast<int>(Number(j.at("net"), 0, 0xFF));
    m.ext = j.contains("ext") ? Number(j["ext"]) : -1;
    m.type = static_cast<int>(Number(j.value("type", json(0)), 0, 0xFFFF));
    m.factory = static_cast<int>(Number(j.value("factory", json(0)), 0, 0x7FFFFFFF));
    m.series = j.contains("series") ? static_cast<int>(Number(j["series"], 0, 0x7FFFFFFF)) : -1;
    m.caps = static_cast<uint32_t>(Number(j.value("caps", json(0))));
    // Any configured series sets bit 200h in the capability word, whatever the configured caps
    // say.
    if (m.series >= 0)
        m.caps |= 0x200;
    m.numbered = j.value("numbered", true);
    // A given clock starts at that time and stays frozen unless told otherwise; without one the
    // module runs from the present time.
    if (j.contains("clock")) {
        m.clock.start = ParseTime(j["clock"].at("time").get<std::string>());
        m.clock.frozen = j["clock"].value("frozen", true);
    } else {
        m.clock.start = Now();
        m.clock.frozen = false;
    }
    m.reportHour = Int(j, "report_hour", 0, 0, 23);
    m.reportDay = Int(j, "report_day", 1, 1, 31);
    m.taskId = static_cast<uint32_t>(Number(j.value("task_id", json(0))));
    m.password = j.value("password", std::string());
    if (j.contains("service_code"))
        m.serviceCode = HexBytes(j["service_code"].get<std::string>());
    if (j.contains("params")) {
        // JSON keys are always text, so parameter numbers are read as hexadecimal ("F040"), and
        // each value is a hex byte string.
        for (const auto& [key, value] : j["params"].items())
            m.params[static_cast<int>(Number(json(key), 0, 0xFFFF))] =
                HexBytes(value.get<std::string>());
    }
    for (const auto& n : j.value("nak", json::array()))
        m.nak.insert(static_cast<int>(Number(n, 0, 0xFFFF)));
    // A task queue needs a "database" key beside it; its queue id becomes the task id only when no
    // task_id was configured.
    if (j.contains("task_queue")) {
        m.taskArea = LoadSimTaskArea(j["task_queue"].get<std::string>(),
                                     j.at("database").get<std::string>());
        if (!j.contains("task_id"))
            m.taskId = m.taskArea->queueId;
    }
    for (const auto& a : j.value("archives", json::array())) {
        SimArchive archive;
        archive.number = static_cast<int>(Number(a.at("number"), 0, 0xFFFF));
        archive.kind = Kind(a.at("kind").get<std::string>());
        archive.depth = static_cast<int>(Integer(a.at("depth"), 1, kMaxDepth));
        // The defaults a = 1, b = 0 make each record's value its period ordinal.
        archive.a = a.value("a", 1.0);
        archive.b = a.value("b", 0.0);
        for (const auto& g : a.value("gaps", json::array()))
            archive.gaps.insert(ParseTime(g.get<std::string>()));
        if (a.contains("first_record"))
            archive.firstRecord = ParseTime(a["first_record"].get<std::string>());
        m.archives.push_back(archive);
    }
    return m;
}
}  // namespace

SimConfig ParseSimConfig(const std::string& text) {
    // Only JSON library errors, such as a missing required key or a wrong type, are rewrapped with
    // the "configuration: " prefix; the runtime errors thrown by the helpers above pass through
    // unchanged.
    try {
        const json j = json::parse(text);
        SimConfig config;
        if (j.contains("adapter")) {
            SimAdapter a;
            a.net = static_cast<int>(Number(j["adapter"].at("net"), 0, 0xFF));
            a.type = static_cast<int>(Number(j["adapter"].value("type", json(0)), 0, 0xFFFF));
            a.caps = static_cast<uint32_t>(Number(j["adapter"].value("caps", json(0))));
            a.numbered = j["adapter"].value("numbered", true);
            config.adapter = a;
        }
        for (const auto& m : j.at("modules"))
            config.modules.push_back(Module(m));
        // Every fault defaults to 0, which leaves it switched off.
        const json f = j.value("faults", json::object());
        config.faults.dropEvery = Int(f, "drop_every", 0, 0, kMaxFault);
        config.faults.corruptEvery = Int(f, "corrupt_every", 0, 0, kMaxFault);
        config.faults.noise = Int(f, "noise", 0, 0, kMaxNoise);
        config.faults.delayMs = Int(f, "delay_ms", 0, 0, kMaxDelayMs);
        config.faults.paceBaud = Int(f, "pace_baud", 0, 0, 10000000);
        const json m = j.value("modem", json::object());
        config.modem.numeric = m.value("numeric", false);
        config.modem.pin = m.value("pin", std::string());
        config.modem.unregistered = Int(m, "unregistered", 0, 0, kMaxFault);
        config.modem.dial = m.value("dial", std::string("CONNECT"));
        config.modem.echo = m.value("echo", false);
        for (const auto& command : m.value("refuse", json::array()))
            config.modem.refused.insert(CompactCommand(command.get<std::string>()));
        return config;
    } catch (const json::exception& e) {
        throw std::runtime_error(std::string("configuration: ") + e.what());
    }
}

SimConfig LoadSimConfig(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    // The whole file is read into memory before parsing.
    text << in.rdbuf();
    return ParseSimConfig(text.str());
}

}  // namespace sim
