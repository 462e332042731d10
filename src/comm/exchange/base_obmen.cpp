// TBase_Obmen: packet numbers, routes, and the requests of the exchange core.
#include "comm/exchange/base_obmen.h"

#include <algorithm>

#include "comm/exchange/decode_float.h"
#include "comm/link/custom_link.h"
#include "comm/link/link_section.h"
#include "platform/event_pump.h"

namespace {
uint8_t Lo(int v) {
    return static_cast<uint8_t>(v & 0xFF);
}
uint8_t Hi(int v) {
    return static_cast<uint8_t>((v >> 8) & 0xFF);
}

// True only for a direct-form request sent to kExtendedAddress with a non-negative extended
// number. In that case the number's four bytes, low byte first, follow the command in the request,
// and the module echoes them in front of its answer data.
bool UsesExtNumber(int address, int extNumber, bool direct) {
    return direct && address == kExtendedAddress && extNumber >= 0;
}

// Restores a value when the scope ends.
template <typename T>
class Saved {
  public:
    // Copies the current value at construction, and the destructor writes it back, so every return
    // path restores Timeout, Repeats or OnLog.
    explicit Saved(T& target) : target_(target), value_(target) {}
    ~Saved() { target_ = value_; }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;
    // The value as it was before the scope changed it. ReadElements uses it to loop over the
    // caller's repeat count after setting Repeats to 1.
    const T& Value() const { return value_; }

  private:
    T& target_;
    T value_;
};
}  // namespace

// Always takes exactly eight digit positions, so a short password is left-aligned. For example
// "1A" gives 0x1A000000, that is bytes 1A 00 00 00. Characters after the eighth are ignored.
std::array<uint8_t, 4> PasswordBytes(const std::string& password) {
    uint32_t value = 0;
    for (size_t i = 0; i < 8; ++i) {
        unsigned digit = 0;
        if (i < password.size()) {
            const char c = password[i];
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
        }
        // Eight shifts of four bits fill exactly 32 bits, so the first digit lands in the top
        // nibble of the first byte returned.
        value = (value << 4) | digit;
    }
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

// CAN links get CAN messages. Every other link starts with numbered frames, which ProbeProtocol
// may later switch to unnumbered.
TBase_Obmen::TBase_Obmen(const TCustomLink& link) {
    if (link.Type == ltCANbus) {
        FrameKind = kFrameCan;
        LineKind = kLineCan;
    } else {
        FrameKind = kFrameNumbered;
        LineKind = link.Type == lt485 ? kLine485 : kLineOther;
    }
    UseLinkTiming(link);
}

void TBase_Obmen::UseLinkTiming(const TCustomLink& link) {
    // A time-out or repeat count of 0 becomes 1, and a value above the maximum is cut to it.
    Timeout = std::clamp(link.Timeout, 1, kMaxLinkTimeout);
    Repeats = std::clamp(link.Repeats, 1, kMaxLinkRepeats);
}

void TBase_Obmen::Log(const std::string& text, int kind) const {
    if (OnLog)
        OnLog(text, kind);
}

void TBase_Obmen::Progress(int attempt) const {
    if (OnProgress)
        OnProgress(attempt);
}

// The packet number is consumed even when BuildCanMessage refuses the payload. It is written into
// byte 1 only on success.
int TBase_Obmen::NextCanMessage(const Bytes& payload, int address, CanMessage& message) {
    NextPacketNo();
    const int built = BuildCanMessage(payload, address, CanAdapterNo, message);
    if (built == kOk)
        message[1] = static_cast<uint8_t>(PacketNo);
    return built;
}

void TBase_Obmen::NextPacketNo() {
    if (FrameKind == kFrameNumbered) {
        // Numbered frames count 0..15 and wrap, so 15 is followed by 0. Unnumbered frames leave
        // PacketNo unchanged.
        PacketNo = (PacketNo + 1) & 0x0F;
    } else if (FrameKind == kFrameCan) {
        // CAN cycles through 0x80, 0xA0, 0xC0 and 0xE0. Their bits 5 and 6 (0x00, 0x20, 0x40,
        // 0x60) are what CheckCanAnswer compares, so four requests in a row carry distinct packet
        // bits.
        switch (PacketNo) {
            case 0x80:
                PacketNo = 0xA0;
                break;
            case 0xA0:
                PacketNo = 0xC0;
                break;
            case 0xC0:
                PacketNo = 0xE0;
                break;
            // Any value outside the cycle, such as the initial 0, restarts it at 0x80.
            default:
                PacketNo = 0x80;
                break;
        }
    }
}

// For an adapter-form request the link's Sposob decides the route. With 0 the adapter command is
// used as it is. With 1 the request is rewritten into the direct form and addressed to the module
// itself. With 2 it is wrapped, and sent to NNum_dopAdapt when that is set.
int TBase_Obmen::ChooseRoute(bool& direct, int& via, int address) const {
    // A CAN message names its adapter and its module itself: it has no FT1.2 routes.
    if (!RoutingAllowed || FrameKind == kFrameCan)
        return kRoutePlain;
    if (!direct) {
        switch (Link().Sposob) {
            case 0:
                return kRouteAdapterCommand;
            case 1:
                direct = true;
                via = address;
                return kRouteWrapped;
            case 2:
                if (Link().NNum_dopAdapt >= 0)
                    via = Link().NNum_dopAdapt;
                return kRouteWrapped;
            default:
                return kRoutePlain;
        }
    }
    // A direct request is wrapped only when the receiver differs from this side's adapter number
    // and that number is set (non-negative).
    return via != AdapterNo && AdapterNo >= 0 ? kRouteWrapped : kRoutePlain;
}

int TBase_Obmen::Transact(int expectedLength, int address, const Bytes& payload, Bytes& answer,
                          int route) {
    NextPacketNo();
    // Only the low bytes of the address and adapter number go into the frame.
    const Bytes frame = BuildFrame(payload, route, RequestControl(FrameKind, PacketNo), Lo(address),
                                   Lo(AdapterNo), Checksum);
    return SendReceive(frame, answer, PacketNo, address, FrameKind, route, expectedLength);
}

int TBase_Obmen::CheckAnswer(const Bytes& received, Bytes& answer, int packetNo, int address,
                             int frameKind, int route, int expectedLength) {
    FrameCheck check = ParseAnswer(received, expectedLength, packetNo, address, frameKind, route,
                                   AdapterNo, Checksum);
    // Assigned on every check whatever the result code. ProbeProtocol reads it after a
    // packet-number mismatch.
    LastAnswerControl = check.control;
    answer = std::move(check.data);
    return check.code;
}

// The result is laid out as count, command, optional extended number, then arguments, where byte 0
// counts the bytes after it. For example, reading 0xF01D at 0xFE with extended number 0x01020304
// gives 07 01 04 03 02 01 1D F0.
Bytes TBase_Obmen::DirectPayload(uint8_t command, int address, int extNumber,
                                 const std::vector<uint8_t>& args) const {
    Bytes payload{0, command};
    if (UsesExtNumber(address, extNumber, true)) {
        const auto ext = static_cast<uint32_t>(extNumber);
        for (int shift = 0; shift < 32; shift += 8)
            payload.push_back(static_cast<uint8_t>(ext >> shift));
    }
    payload.insert(payload.end(), args.begin(), args.end());
    payload[0] = static_cast<uint8_t>(payload.size() - 1);
    return payload;
}

// The echo is checked and removed only after success or a length mismatch. The mismatch code is
// passed on so ReadElements can still accept whole elements.
int TBase_Obmen::StripExtNumber(int address, int extNumber, bool direct, int code, Bytes& data) {
    if (!UsesExtNumber(address, extNumber, direct) || (code != 0 && code != kLengthMismatch))
        return code;
    const auto ext = static_cast<uint32_t>(extNumber);
    if (data.size() < 4)
        return kExtNumberMismatch;
    for (int i = 0; i < 4; ++i) {
        if (data[static_cast<size_t>(i)] != static_cast<uint8_t>(ext >> (8 * i)))
            return kExtNumberMismatch;
    }
    data.erase(data.begin(), data.begin() + 4);
    return code;
}

int TBase_Obmen::TransactRepeated(int expectedLength, int via, const Bytes& payload, Bytes& answer,
                                  int route, bool repeat) {
    // Only a negative acknowledgement or a length mismatch causes another attempt. The max guards
    // against Repeats having been set to 0 directly.
    const int attempts = repeat ? std::max(Repeats, 1) : 1;
    int code = kNoAnswer;
    for (int i = 0; i < attempts; ++i) {
        code = Transact(expectedLength, via, payload, answer, route);
        if (code != kNegativeAck && code != kLengthMismatch)
            break;
    }
    return code;
}

int TBase_Obmen::ReadParameter(int number, int expectedLength, int extNumber, bool logIt,
                               bool useRepeats, Bytes& data, int address, int via, bool direct) {
    // Logging is muted for this call only when logIt is false, and savedLog restores OnLog on
    // return.
    Saved<LogFn> savedLog(OnLog);
    if (!logIt)
        OnLog = nullptr;
    const int route = ChooseRoute(direct, via, address);
    const bool ext = UsesExtNumber(address, extNumber, direct);
    // The adapter form is command 11h with the receiver's address and the parameter number, low
    // byte first.
    const Bytes payload = direct ? DirectPayload(0x01, address, extNumber, {Lo(number), Hi(number)})
                                 : Bytes{0x04, 0x11, Lo(address), Lo(number), Hi(number)};
    // The echoed extended number comes in front of the data and counts in its length.
    const int expected = expectedLength > 0 && ext ? expectedLength + 4 : expectedLength;
    const int code = TransactRepeated(expected, via, payload, data, route, useRepeats);
    return StripExtNumber(address, extNumber, direct, code, data);
}

// The return code is kOk only when the answer was accepted, and elementsRead is then the data
// length divided by elementSize.
int TBase_Obmen::ReadElements(int number, int index, int count, int elementSize, bool many,
                              int extNumber, Bytes& data, int& elementsRead, int address, int via,
                              bool direct) {
    elementsRead = 0;
    data.clear();
    // A CAN answer carries at most six data bytes (13 less the seven header bytes), so only one
    // element is read at a time.
    if (FrameKind == kFrameCan)
        count = 1;
    const bool several = count > 1;
    Saved<int> savedTimeout(Timeout);
    // Reads of many elements get three times the time-out. It is restored when the call returns.
    if (many)
        Timeout *= 3;
    const int route = ChooseRoute(direct, via, address);
    const bool ext = UsesExtNumber(address, extNumber, direct);
    Bytes payload;
    if (direct) {
        std::vector<uint8_t> args{Lo(number), Hi(number), Lo(index), Hi(index)};
        if (several)
            args.push_back(Lo(count));
        payload = DirectPayload(0x15, address, extNumber, args);
    } else if (several) {
        // Several elements go in one adapter-form request with command 19h, which has the count in
        // its last byte.
        payload = {0x07,       0x19,      Lo(address), Lo(number),
                   Hi(number), Lo(index), Hi(index),   Lo(count)};
    } else {
        // A single element is passed on by command 14h carrying the read-element command 08h, the
        // form BuildCanMessage recognises. Byte 2 counts the bytes after it.
        payload = {0x08,       0x14,       0x06,      Lo(address), 0x08,
                   Lo(number), Hi(number), Lo(index), Hi(index)};
    }
    const int expectedData = count * elementSize;
    const int expected = ext ? expectedData + 4 : expectedData;
    // A length mismatch is treated as a shorter answer when the bytes make whole elements. For
    // example, asking for 5 four-byte elements and getting 12 bytes accepts 3 elements.
    const auto wholeElements = [&](int code) {
        return code == kLengthMismatch && !data.empty() && elementSize > 0 &&
               static_cast<int>(data.size()) % elementSize == 0;
    };
    int code = kNoAnswer;
    if (direct) {
        code = Transact(expected, via, payload, data, route);
    } else {
        Saved<int> savedRepeats(Repeats);
        Repeats = 1;
        // Adapter-form reads make the caller's Repeats plus one attempts, each limited to a single
        // transport attempt. The event pump runs between them.
        for (int attempt = 0; attempt <= savedRepeats.Value(); ++attempt) {
            if (attempt > 0)
                ProcessEvents();
            code = Transact(expected, via, payload, data, route);
            // In a several-element read, any other failure is turned into a negative
            // acknowledgement so that the loop tries again.
            if (several && code != kOk && code != kNoAnswer && !wholeElements(code))
                code = kNegativeAck;
            if (code != kNoAnswer && code != kNegativeAck)
                break;
        }
    }
    code = StripExtNumber(address, extNumber, direct, code, data);
    // The whole-element check runs again after the echo is stripped, because stripping leaves the
    // code unchanged.
    if (wholeElements(code))
        code = kOk;
    if (code == kOk && elementSize > 0)
        elementsRead = static_cast<int>(data.size()) / elementSize;
    return code;
}

int TBase_Obmen::ReadRange(int number, int depth, int maxChunk, int fromIndex, int toIndex,
                           int extNumber, int address, int via, bool direct,
                           std::vector<double>& values) {
    values.clear();
    IndexList.clear();
    // The indices address a circular buffer of depth entries, and both ends must lie inside it.
    if (depth <= 0 || fromIndex < 0 || fromIndex >= depth || toIndex < 0 || toIndex >= depth)
        return kNoDataForPeriod;
    if (maxChunk <= 0)
        maxChunk = 60;
    // Only frame kinds above kFrameCan read more than one element per request, and only when the
    // range has more than one index.
    const bool many = FrameKind > kFrameCan && fromIndex != toIndex;
    Saved<int> savedTimeout(Timeout);
    // This time-out is multiplied again by 3 inside ReadElements. A Timeout of 2 therefore becomes
    // 10 here and 30 per request.
    if (many)
        Timeout *= 5;
    // The count wraps around the buffer. For example, with depth 100, from 95 and to 4 it gives (4
    // − 95 + 100) % 100 + 1 = 10, that is indices 95..99 and 0..4.
    int remaining = (toIndex - fromIndex + depth) % depth + 1;
    int index = fromIndex;
    Bytes data;
    while (remaining > 0) {
        // A chunk stops at the end of the range or at the end of the buffer. In the example it is
        // 5 from index 95, then 5 from index 0.
        int chunk = index <= toIndex ? toIndex - index + 1 : depth - index;
        chunk = many ? std::min({chunk, maxChunk, remaining}) : 1;
        int read = 0;
        const int code = ReadElements(number, index, chunk, 4, many, extNumber, data, read, address,
                                      via, direct);
        // On a failure, values and IndexList keep what earlier chunks added.
        if (code != kOk)
            return code;
        if (read <= 0)
            return kIncompleteData;
        // Extra elements beyond the chunk are not decoded.
        read = std::min(read, chunk);
        for (int i = 0; i < read; ++i) {
            values.push_back(DecodeFloat(
                std::span<const uint8_t, 4>(data.data() + 4 * static_cast<size_t>(i), 4)));
            // IndexList records the buffer index of each value, so a wrapped range can be matched
            // back.
            IndexList.push_back(index);
            index = (index + 1) % depth;
        }
        remaining -= read;
    }
    return kOk;
}

int TBase_Obmen::SetAccessLevel(int level, const std::string& password, int extNumber, int address,
                                int via, bool direct) {
    // Level 48 asks for level 3 and sends kServiceCode. Any level above 3 is cut to 3.
    const bool service = level == kServiceLevel;
    const int asked = level > 3 ? 3 : level;
    std::vector<uint8_t> secret;
    if (service) {
        secret.assign(kServiceCode.begin(), kServiceCode.end());
    } else if (level > 1 && !password.empty()) {
        const auto bytes = PasswordBytes(password);
        secret.assign(bytes.begin(), bytes.end());
    }
    if (level > 1)
        Log("Установка уровня доступа " + std::to_string(asked));
    Saved<LogFn> savedLog(OnLog);
    // The announcement is logged first, then logging is muted so that the frames carrying the
    // secret are not traced. Logging is restored on return.
    if (level > 1)
        OnLog = nullptr;
    const int route = ChooseRoute(direct, via, address);
    Bytes payload;
    if (direct) {
        std::vector<uint8_t> args{Lo(asked)};
        args.insert(args.end(), secret.begin(), secret.end());
        payload = DirectPayload(0x17, address, extNumber, args);
    } else {
        // Command 14h carries set-access-level 05h. Bytes 0 and 2 are filled in once the secret is
        // appended. For example, level 2 with password "1234" gives a 10-byte payload, with byte 0
        // set to 9 and byte 2 set to 7.
        payload = {0x00, 0x14, 0x00, Lo(address), 0x05, Lo(asked)};
        payload.insert(payload.end(), secret.begin(), secret.end());
        payload[0] = static_cast<uint8_t>(payload.size() - 1);
        payload[2] = static_cast<uint8_t>(payload.size() - 3);
    }
    const bool ext = UsesExtNumber(address, extNumber, direct);
    Bytes data;
    // The answer is one byte, the level granted, plus four for the echoed extended number.
    int code = Transact(ext ? 5 : 1, via, payload, data, route);
    if (code == kPositiveAck)
        return kOk;
    code = StripExtNumber(address, extNumber, direct, code, data);
    // A granted level below the one asked for counts as refusal.
    if (code == kOk && (data.empty() || data[0] < asked))
        return kAccessDenied;
    return code;
}

int TBase_Obmen::ProbeProtocol(int address, int extNumber, bool alsoReadFlags, bool& flagBit,
                               uint32_t& flags) {
    // CAN messages have no frame numbering to tell, but the module's capability word is read
    // all the same (with the CAN read-parameter message), so that the module is identified
    // alike over every link.
    if (FrameKind == kFrameCan)
        return alsoReadFlags ? ReadFlags(address, extNumber, flags, flagBit) : kOk;
    // Reads parameter 0xF000 (given low byte first) in the direct form, with no routing.
    const Bytes payload = DirectPayload(0x01, address, extNumber, {0x00, 0xF0});
    int code = kNoAnswer;
    {
        Saved<int> savedRepeats(Repeats);
        Repeats = 1;
        for (int attempt = 0; attempt < 2; ++attempt) {
            // The packet number is forced to 1 and a numbered request is built, so the answer's
            // control byte shows whether the module numbers frames.
            PacketNo = 1;
            const Bytes frame = BuildFrame(payload, kRoutePlain, RequestControl(kFrameNumbered, 1),
                                           Lo(address), Lo(AdapterNo), Checksum);
            Bytes answer;
            code = SendReceive(frame, answer, 1, address, kFrameNumbered, kRoutePlain, 0);
            // A packet-number mismatch still means the module answered, so the loop stops there.
            // At most two attempts are made.
            if (code == kOk || code == kPacketNoMismatch)
                break;
        }
    }
    if (code != kOk && code != kPacketNoMismatch)
        return code;
    // A mismatched answer whose control byte has packet bits of 0 comes from a module without
    // frame numbering, so the exchange switches to unnumbered frames with packet number 0.
    if (code == kPacketNoMismatch && LastAnswerControl >= 0 && (LastAnswerControl & 0x0F) == 0) {
        FrameKind = kFrameUnnumbered;
        PacketNo = 0;
        Log(" FT1.2");
    } else {
        FrameKind = kFrameNumbered;
        Log(" FT1.2+");
    }
    if (!alsoReadFlags)
        return kOk;
    return ReadFlags(address, extNumber, flags, flagBit);
}

int TBase_Obmen::ReadFlags(int address, int extNumber, uint32_t& flags, bool& flagBit) {
    // With routing off, ChooseRoute returns the plain route, so the read goes straight to the
    // module. If the read fails, routing stays off.
    RoutingAllowed = false;
    // All ones is what a caller sees when the read fails.
    flags = 0xFFFFFFFFu;
    flagBit = false;
    Bytes data;
    // Parameter 0xF01D is read as four bytes in the direct form, with logging and without repeats.
    const int code = ReadParameter(0xF01D, 4, extNumber, true, false, data, address, address, true);
    if (code != kOk || data.size() < 4)
        return code != kOk ? code : kLengthMismatch;
    // The flags are assembled low byte first.
    flags = static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
            (static_cast<uint32_t>(data[2]) << 16) | (static_cast<uint32_t>(data[3]) << 24);
    flagBit = (data[0] & 0x04) != 0;
    // Bit 14 (0x4000) of the word enables routes for later requests.
    RoutingAllowed = (flags & 0x4000u) != 0;
    return kOk;
}
