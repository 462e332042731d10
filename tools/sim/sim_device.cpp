// The simulated devices: framing on the device side, parameters, archives and faults.
#include "sim_device.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace sim {

namespace {
// Modulo-256 sum of the bytes in [from, to): {40h, 05h} gives 45h, and {FFh, 02h} gives 01h.
uint8_t Sum(const Bytes& bytes, size_t from, size_t to) {
    unsigned sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += bytes[i];
    return static_cast<uint8_t>(sum);
}

// Little-endian, with only the low count bytes kept: Le(1234h, 2) gives {34h, 12h}.
Bytes Le(uint32_t value, int count) {
    Bytes out;
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return out;
}

// Little-endian 16-bit word at at and at + 1; callers check that both bytes exist.
int Word(const Bytes& u, size_t at) {
    return u[at] | (u[at + 1] << 8);
}

const TDateTime kEpoch2000 = EncodeDate(2000, 1, 1);

// The period's index since 2000 is the x in an archive's value a·x + b, so a value shows which
// period it belongs to. Months count from January 2000 (March 2024 gives 290), hours are rounded
// hours since the epoch, and days are the floor of days since it (2024-03-14 gives 8839).
long long Ordinal(ArchiveKind kind, TDateTime t) {
    if (kind == ArchiveKind::Month) {
        const DateParts d = DecodeDate(t);
        return (d.year - 2000) * 12LL + d.month - 1;
    }
    const double days = t - kEpoch2000;
    return kind == ArchiveKind::Hour ? std::llround(days * 24) : std::llround(std::floor(days));
}

// Maps a period to its slot in the ring. Hourly rings hold depth/24 days of 24 slots each; with
// depth 1080 (45 days), day 8840 at 13:00 lands on (8840 % 45)·24 + 13 = 493. Daily slots are the
// day of the year minus one, whatever the depth. Monthly rings of 13 or more slots cover a 4-year
// cycle, so March 2025 gives 12 + 2 = 14.
int Position(const SimArchive& archive, TDateTime t) {
    const DateParts d = DecodeDate(t);
    switch (archive.kind) {
        case ArchiveKind::Hour: {
            const int days = archive.depth / 24;
            // The 1e-9 keeps a time stored a hair below midnight in the day it starts.
            const long long whole = static_cast<long long>(std::floor(t - kEpoch2000 + 1e-9));
            const int hour = DecodeTime(t).hour;
            // A depth under 24 has no whole day, so the hour is simply folded into the depth.
            if (days <= 0)
                return hour % archive.depth;
            return static_cast<int>((whole % 65536) % days) * 24 + hour;
        }
        case ArchiveKind::Day:
            return DayOfYear(t) - 1;
        case ArchiveKind::Month:
            return archive.depth < 13 ? d.month - 1 : (d.year % 4) * 12 + d.month - 1;
    }
    return -1;
}

TDateTime Back(ArchiveKind kind, TDateTime t, int k) {
    switch (kind) {
        case ArchiveKind::Hour:
            // The added second keeps floating error from rounding down into the hour before;
            // k/24.0 days is k hours.
            return StartOfTheHour(t - k / 24.0 + 1.0 / 86400);
        case ArchiveKind::Day:
            return t - k;
        case ArchiveKind::Month:
            return IncMonth(t, -k);
    }
    return t;
}

// The newest record a device has written: a period's record is written when the period
// closes. An hour closes at its end; a day at the report hour of the next day; a month at
// the report day and hour (a report day from 15 on closes the month on that day of the
// same month, an earlier one on that day of the next month).
TDateTime NewestRecord(ArchiveKind kind, TDateTime clock, int reportDay, int reportHour) {
    const TimeParts t = DecodeTime(clock);
    switch (kind) {
        case ArchiveKind::Hour:
            // The hour that just ended: at 10:30 the newest record is 09:00.
            return StartOfTheHour(clock) - 1.0 / 24;
        case ArchiveKind::Day: {
            const int h = reportHour >= 0 && reportHour <= 23 ? reportHour : 0;
            // Before the report hour, yesterday is not closed yet. With report hour 9, 08:00 on 15
            // March gives 13 March, and 10:00 gives 14 March.
            return StartOfTheDay(clock) - (t.hour < h ? 2 : 1);
        }
        case ArchiveKind::Month: {
            const int d = reportDay >= 1 && reportDay <= 31 ? reportDay : 1;
            const int h = reportHour >= 0 && reportHour <= 23 ? reportHour : 0;
            const TDateTime reference =
                t.hour < h || (t.hour == h && t.minute < 2) ? clock - 1 : clock;
            const int day = DecodeDate(reference).day;
            const TDateTime month = StartOfTheMonth(reference);
            return day < d || d < 15 ? IncMonth(month, -1) : month;
        }
    }
    return clock;
}

// The most recent period written that the ring keeps at the position.
std::optional<TDateTime> RecordTime(const SimArchive& archive, TDateTime newest, int position) {
    // Walks back from the newest record until a period falls on the slot: a whole year for daily
    // rings, and for the others the depth but at least 48 periods. A slot that no period in that
    // span reaches, such as day slot 365 outside a leap year, returns nothing.
    const int span = archive.kind == ArchiveKind::Day ? 366 : std::max(archive.depth, 48);
    for (int k = 0; k <= span; ++k) {
        const TDateTime t = Back(archive.kind, newest, k);
        if (Position(archive, t) == position)
            return t;
    }
    return std::nullopt;
}

Bytes FloatBytes(double value) {
    // The value as single-precision float bits, little-endian.
    return Le(std::bit_cast<uint32_t>(static_cast<float>(value)), 4);
}
}  // namespace

uint8_t Bcd(int value) {
    // Packs two decimal digits, so 59 gives 59h; only 0..99 fit.
    return static_cast<uint8_t>((value / 10) * 16 + value % 10);
}

TDateTime ClockNow(const SimClock& clock) {
    if (clock.frozen)
        return clock.start;
    // The start point is set on the first call in the process and shared by every running clock,
    // so unfrozen modules advance from that moment rather than from their configuration.
    static const TDateTime started = Now();
    return clock.start + (Now() - started);
}

std::string SimTraceLine(const char* direction, const Bytes& bytes) {
    std::string line = direction;
    for (uint8_t b : bytes) {
        char hex[4];
        // Each byte is appended as " XX", giving for example "RX 10 40 01 41 16".
        std::snprintf(hex, sizeof hex, " %02X", b);
        line += hex;
    }
    return line;
}

Bytes DeviceFrame(uint8_t control, uint8_t address, const Bytes& data) {
    Bytes body{control, address};
    body.insert(body.end(), data.begin(), data.end());
    Bytes frame;
    // Up to four data bytes give a 9-byte short frame, with the body padded with zeros to control,
    // address and four bytes. Longer data gives 68h L L 68h with L the body length, so five data
    // bytes make 68 07 07 68, the body, the sum and 16h.
    if (data.size() <= 4) {
        body.resize(6, 0);
        frame.push_back(0x10);
    } else {
        const auto length = static_cast<uint8_t>(body.size());
        frame = {0x68, length, length, 0x68};
    }
    frame.insert(frame.end(), body.begin(), body.end());
    frame.push_back(Sum(body, 0, body.size()));
    frame.push_back(0x16);
    return frame;
}

void RequestFramer::Feed(const uint8_t* bytes, size_t count) {
    // Only buffers; Next does the parsing.
    buffer_.insert(buffer_.end(), bytes, bytes + count);
}

// On any bad start byte, header, checksum or end byte, exactly one byte is dropped and the scan
// repeats, so noise before a frame is skipped. An incomplete frame leaves the buffer as it is and
// returns nothing until more bytes arrive.
std::optional<Request> RequestFramer::Next() {
    while (!buffer_.empty()) {
        const uint8_t start = buffer_[0];
        if (start != 0x10 && start != 0x68) {
            buffer_.erase(buffer_.begin());
            continue;
        }
        // A short frame is always 9 bytes; a long one is L + 6 with L at least 2 for control and
        // address.
        size_t total = 9;
        if (start == 0x68) {
            if (buffer_.size() < 4)
                return std::nullopt;
            if (buffer_[1] != buffer_[2] || buffer_[3] != 0x68 || buffer_[1] < 2) {
                buffer_.erase(buffer_.begin());
                continue;
            }
            total = buffer_[1] + 6u;
        }
        if (buffer_.size() < total)
            return std::nullopt;
        const size_t body = start == 0x68 ? 4 : 1;
        const bool good =
            Sum(buffer_, body, total - 2) == buffer_[total - 2] && buffer_[total - 1] == 0x16;
        if (!good) {
            buffer_.erase(buffer_.begin());
            continue;
        }
        Request request;
        request.control = buffer_[body];
        request.address = buffer_[body + 1];
        // The user bytes run from after the address up to the checksum; for a short frame this
        // includes the zero padding.
        request.user.assign(buffer_.begin() + static_cast<long>(body) + 2,
                            buffer_.begin() + static_cast<long>(total) - 2);
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<long>(total));
        return request;
    }
    return std::nullopt;
}

SimDevice::SimDevice(SimConfig config) : config_(std::move(config)) {}

// The first module with that number wins; later duplicates are never reached.
SimModule* SimDevice::FindModule(int net) {
    for (auto& m : config_.modules) {
        if (m.net == net)
            return &m;
    }
    return nullptr;
}

std::optional<Bytes> SimDevice::ModuleParam(SimModule& m, int number) const {
    const TDateTime clock = ClockNow(m.clock);
    const DateParts d = DecodeDate(clock);
    const TimeParts t = DecodeTime(clock);
    // Built-in service numbers take priority over entries of the params map with the same number.
    switch (number) {
        case 0xF000:
            return Le(static_cast<uint32_t>(m.type), 2);
        case 0xF001:
            return Le(static_cast<uint32_t>(m.factory), 2);
        case 0xF01D:
            return Le(m.caps, 4);
        case 0xF017:
            // Date as 0, BCD day, month and two-digit year: 15 March 2024 gives {00h, 15h, 03h,
            // 24h}.
            return Bytes{0, Bcd(d.day), Bcd(d.month), Bcd(d.year - 2000)};
        case 0xF018:
            return Bytes{0, Bcd(t.second), Bcd(t.minute), Bcd(t.hour)};
        case 0xF022:
            return Bytes{static_cast<uint8_t>(m.reportDay)};
        case 0xF023:
            return Bytes{static_cast<uint8_t>(m.reportHour)};
        case 0xF028:
            return Le(m.taskId, 4);
        case 0xF025:
        case 0xF026:
            return Bytes{0, 0, 0, 0};
        default:
            break;
    }
    // Only with a series configured; otherwise F040h falls through to the params map.
    if (number == 0xF040 && m.series >= 0)
        return Le(static_cast<uint32_t>(m.series), 2);
    const auto it = m.params.find(number);
    if (it != m.params.end())
        return it->second;
    return std::nullopt;
}

std::optional<Bytes> SimDevice::ArchiveElements(const SimModule& m, int number, int index,
                                                int count) const {
    for (const auto& archive : m.archives) {
        if (archive.number != number)
            continue;
        // Between 1 and 60 elements, all within the depth, or the request is refused; only the
        // first archive with the number is used.
        if (count < 1 || count > 60 || index < 0 || index + count > archive.depth)
            return std::nullopt;
        const TDateTime newest =
            NewestRecord(archive.kind, ClockNow(m.clock), m.reportDay, m.reportHour);
        Bytes out;
        for (int i = 0; i < count; ++i) {
            const auto t = RecordTime(archive, newest, index + i);
            // A period with no slot, a configured gap, or one before first_record (when that is
            // set) reads as FF FF FF FF.
            const bool missing = !t || archive.gaps.count(*t) != 0 ||
                                 (archive.firstRecord > 0 && *t < archive.firstRecord - 1e-9);
            const Bytes value = missing
                                    ? Bytes{0xFF, 0xFF, 0xFF, 0xFF}
                                    : FloatBytes(archive.a * Ordinal(archive.kind, *t) + archive.b);
            out.insert(out.end(), value.begin(), value.end());
        }
        return out;
    }
    return std::nullopt;
}

uint8_t SimDevice::Grant(SimModule& m, int level, const Bytes& secret) const {
    // Levels 0 and 1 are granted as asked.
    if (level <= 1)
        return static_cast<uint8_t>(level);
    // A matching service code grants level 3 whatever level above 1 was asked.
    if (secret == m.serviceCode)
        return 3;
    Bytes expected(4, 0);
    uint32_t value = 0;
    // The first eight password characters are read as hex digits, padded with '0' on the right,
    // and any other character counts as 0, so "1234" expects the secret {12h, 34h, 00h, 00h}.
    for (size_t i = 0; i < 8; ++i) {
        const char c = i < m.password.size() ? m.password[i] : '0';
        value = value * 16 + static_cast<uint32_t>(std::isxdigit(static_cast<unsigned char>(c))
                                                       ? std::stoi(std::string(1, c), nullptr, 16)
                                                       : 0);
    }
    for (int i = 0; i < 4; ++i)
        expected[static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
    // An empty password grants any level; a wrong secret drops the module to 1.
    return static_cast<uint8_t>(m.password.empty() || secret == expected ? level : 1);
}

Bytes SimDevice::ModuleRequest(SimModule& m, uint8_t control, uint8_t address, const Bytes& user,
                               bool numbered) {
    if (user.empty())
        return kDeviceNak;
    // Numbered modules echo the low nibble of the request's control byte; the others always answer
    // with control 0.
    const uint8_t answerControl = numbered ? static_cast<uint8_t>(control & 0x0F) : 0x00;
    size_t at = 1;
    Bytes echo;
    // Address FEh carries the module's extended number in user bytes 1 to 4. A mismatch answers
    // with silence rather than a NAK, so Dispatch can go on to try the next module; a match is
    // echoed in front of the answer data.
    if (address == 0xFE) {
        if (m.ext < 0 || user.size() < 5)
            return {};
        echo.assign(user.begin() + 1, user.begin() + 5);
        if (echo != Le(static_cast<uint32_t>(m.ext), 4))
            return {};
        at = 5;
    }
    const auto answer = [&](const Bytes& data) {
        Bytes withEcho = echo;
        withEcho.insert(withEcho.end(), data.begin(), data.end());
        return DeviceFrame(answerControl, address, withEcho);
    };
    const auto data =
        DirectData(m, user[0], Bytes(user.begin() + static_cast<long>(at), user.end()));
    return data ? answer(*data) : kDeviceNak;
}

std::optional<Bytes> SimDevice::DirectData(SimModule& m, uint8_t command, const Bytes& args) {
    switch (command) {
        case 0x01: {
            if (args.size() < 2)
                return std::nullopt;
            const int number = Word(args, 0);
            const auto value = ModuleParam(m, number);
            // The NAK list refuses even numbers the module knows, but only after the value has
            // been looked up.
            if (m.nak.count(number) != 0)
                return std::nullopt;
            return value ? value : TaskAreaData(m, number, 0, 1, false);
        }
        case 0x15: {
            if (args.size() < 4)
                return std::nullopt;
            const int number = Word(args, 0);
            // An optional fifth byte gives the count; 0 or absent means one element.
            const int count = args.size() >= 5 && args[4] != 0 ? args[4] : 1;
            const auto values = ArchiveElements(m, number, Word(args, 2), count);
            if (m.nak.count(number) != 0)
                return std::nullopt;
            return values ? values : TaskAreaData(m, number, Word(args, 2), count, true);
        }
        case 0x17: {
            if (args.empty())
                return std::nullopt;
            // The granted level stays on the module and decides later task-area reads.
            m.level = Grant(m, args[0], Bytes(args.begin() + 1, args.end()));
            return Bytes{static_cast<uint8_t>(m.level)};
        }
        default:
            return std::nullopt;
    }
}

std::optional<Bytes> SimDevice::TaskAreaData(const SimModule& m, int number, int index, int count,
                                             bool elements) const {
    if (!m.taskArea)
        return std::nullopt;
    // Element reads skip the pointer value and go straight to the area's elements.
    if (auto pointer = TaskAreaParam(*m.taskArea, number); pointer && !elements)
        return pointer;
    // A task-area parameter read as one value gives its first element.
    if (auto area = TaskAreaElements(*m.taskArea, number, index, count))
        return area;
    // The values of the tasks' parameters are read at access level 2 or above.
    if (m.level < 2)
        return std::nullopt;
    return QueueParamElements(*m.taskArea, number, index, count);
}

std::optional<Bytes> SimDevice::ModuleData(int net, uint8_t command, const Bytes& args) {
    SimModule* m = FindModule(net);
    // A module with the same number hides the adapter here, while Dispatch checks the adapter
    // first; the adapter itself only answers reads of F000h and F01Dh.
    if (!m && config_.adapter && net == config_.adapter->net) {
        if (command != 0x01 || args.size() < 2)
            return std::nullopt;
        switch (Word(args, 0)) {
            case 0xF000:
                return Le(config_.adapter->type, 2);
            case 0xF01D:
                return Le(config_.adapter->caps, 4);
            default:
                return std::nullopt;
        }
    }
    if (!m)
        return std::nullopt;
    return DirectData(*m, command, args);
}

Bytes SimDevice::AdapterRequest(const SimAdapter& adapter, uint8_t control, const Bytes& user) {
    const uint8_t answerControl = adapter.numbered ? static_cast<uint8_t>(control & 0x0F) : 0x00;
    if (user.empty())
        return kDeviceNak;
    // Sends a command to a module as an unnumbered direct request, then puts the module's data in
    // a frame addressed from the adapter.
    const auto forModule = [&](int net, const Bytes& directUser) -> Bytes {
        SimModule* m = FindModule(net);
        if (!m)
            return kDeviceNak;
        Bytes inner = ModuleRequest(*m, 0x40, static_cast<uint8_t>(net), directUser, false);
        // Answers of at most one byte, that is silence or a NAK, pass through unchanged; anything
        // longer is a frame whose header, control, address, checksum and end byte are stripped.
        if (inner.size() <= 1)
            return inner;
        // The module's data goes back in the adapter's own frame.
        const size_t body = inner[0] == 0x68 ? 4 : 1;
        const Bytes data(inner.begin() + static_cast<long>(body) + 2, inner.end() - 2);
        return DeviceFrame(answerControl, static_cast<uint8_t>(adapter.net), data);
    };
    switch (user[0]) {
        case 0x01: {
            if (user.size() < 3)
                return kDeviceNak;
            switch (Word(user, 1)) {
                case 0xF000:
                    return DeviceFrame(answerControl, adapter.net, Le(adapter.type, 2));
                case 0xF01D:
                    return DeviceFrame(answerControl, adapter.net, Le(adapter.caps, 4));
                default:
                    return kDeviceNak;
            }
        }
        case 0x11:
            if (user.size() < 4)
                return kDeviceNak;
            // 11h: module number in byte 1 and parameter number in bytes 2 and 3, forwarded as a
            // 01h read.
            return forModule(user[1], {0x01, user[2], user[3]});
        case 0x19:
            if (user.size() < 7)
                return kDeviceNak;
            // 19h: module number, then archive number, index and count, forwarded as a 15h read.
            return forModule(user[1], {0x15, user[2], user[3], user[4], user[5], user[6]});
        case 0x14: {
            if (user.size() < 4)
                return kDeviceNak;
            const Bytes args(user.begin() + 4, user.end());
            // 14h wraps a CAN command for the module in byte 2: 08h reads elements and 05h sets
            // the access level; byte 1 is not looked at.
            if (user[3] == 0x08 && args.size() >= 4)
                return forModule(user[2], {0x15, args[0], args[1], args[2], args[3]});
            if (user[3] == 0x05 && !args.empty()) {
                Bytes direct{0x17};
                direct.insert(direct.end(), args.begin(), args.end());
                return forModule(user[2], direct);
            }
            return kDeviceNak;
        }
        case 0x28:
            // 28h strips one byte and treats the rest as a new request; an empty rest ends in a
            // NAK.
            return AdapterRequest(adapter, control, Bytes(user.begin() + 1, user.end()));
        case 0x27: {
            if (user.size() < 3 || user[1] != 0x14)
                return kDeviceNak;
            RequestFramer framer;
            // 27h 14h carries a whole device frame, which is dispatched like a request from the
            // line and returned as data in the adapter's frame; a frame that fails to parse gets a
            // NAK.
            framer.Feed(user.data() + 2, user.size() - 2);
            const auto inner = framer.Next();
            if (!inner)
                return kDeviceNak;
            const Bytes innerAnswer = Dispatch(*inner);
            if (innerAnswer.empty())
                return {};
            return DeviceFrame(answerControl, static_cast<uint8_t>(adapter.net), innerAnswer);
        }
        default:
            return kDeviceNak;
    }
}

Bytes SimDevice::Dispatch(const Request& request) {
    // The adapter is matched first, so a module sharing its number is reachable only through the
    // adapter's commands.
    if (config_.adapter && request.address == config_.adapter->net)
        return AdapterRequest(*config_.adapter, request.control, request.user);
    if (request.address == 0xFE) {
        // Modules are tried in configuration order and the first non-empty answer wins, including
        // a NAK from the module whose extended number matched.
        for (auto& m : config_.modules) {
            Bytes answer = ModuleRequest(m, request.control, 0xFE, request.user, m.numbered);
            if (!answer.empty())
                return answer;
        }
        return {};
    }
    SimModule* m = FindModule(request.address);
    if (!m)
        return {};
    return ModuleRequest(*m, request.control, request.address, request.user, m->numbered);
}

Bytes SimDevice::Answer(const Request& request) {
    // Counted before dispatch, so fault periods run over every request, including the ones left
    // unanswered; with drop_every 3, answers to requests 3, 6 and 9 are dropped.
    ++counters_.requests;
    if (OnTrace)
        OnTrace(SimTraceLine("RX", DeviceFrame(request.control, request.address, request.user)));
    Bytes answer = Dispatch(request);
    if (answer.empty()) {
        ++counters_.ignored;
        return answer;
    }
    const SimFaults& f = config_.faults;
    if (f.dropEvery > 0 && counters_.requests % f.dropEvery == 0) {
        ++counters_.dropped;
        return {};
    }
    if (f.corruptEvery > 0 && counters_.requests % f.corruptEvery == 0 && answer.size() > 2) {
        // XORs the byte before the last, which in a frame is the checksum; answers of two bytes or
        // fewer are never corrupted.
        answer[answer.size() - 2] ^= 0x5A;
        ++counters_.corrupted;
    }
    if (f.noise > 0) {
        Bytes noisy(static_cast<size_t>(f.noise), 0x00);
        for (size_t i = 0; i < noisy.size(); ++i)
            noisy[i] = static_cast<uint8_t>(0x31 + i % 7);
        answer.insert(answer.begin(), noisy.begin(), noisy.end());
    }
    ++counters_.answers;
    // The trace shows the answer after its faults, noise included.
    if (OnTrace)
        OnTrace(SimTraceLine("TX", answer));
    return answer;
}

std::vector<Bytes> SimDevice::AnswerStream(RequestFramer& framer) {
    std::vector<Bytes> answers;
    // Drains every complete request; silent ones add no entry, so there can be fewer answers than
    // requests.
    while (auto request = framer.Next()) {
        Bytes a = Answer(*request);
        if (!a.empty())
            answers.push_back(std::move(a));
    }
    return answers;
}

}  // namespace sim
