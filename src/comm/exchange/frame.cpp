// Building FT1.2 request frames and checking answer frames.
#include "comm/exchange/frame.h"

#include "comm/exchange/error_text.h"
#include "model/flash/crc16.h"

namespace {
// The sum is kept in an unsigned and cut to its low byte, so it is the byte sum modulo 256: for
// example 80h + 90h = 110h gives 10h. An empty span gives 0.
uint8_t Sum(std::span<const uint8_t> bytes) {
    unsigned sum = 0;
    for (uint8_t b : bytes)
        sum += b;
    return static_cast<uint8_t>(sum);
}

// Appends the CRC-16 of covered, low byte first. The CRC is computed before anything is pushed, so
// covered may be out itself, as BuildPlainFrame does in SumAndCrc mode.
void AppendCrc(Bytes& out, std::span<const uint8_t> covered) {
    uint16_t crc = Crc16Update(kCrc16Start, covered);
    out.push_back(static_cast<uint8_t>(crc & 0xFF));
    out.push_back(static_cast<uint8_t>(crc >> 8));
}

}  // namespace

// Noise before the first start byte is not counted. An ACK or NAK byte leaves total at 1, so it is
// complete on its own. A long frame first needs 4 bytes to reach its length byte: with 2 bytes
// received, 2 more are wanted. After that it needs L + 6 bytes (68h L L 68h, L body bytes, two
// trailer bytes): L = 5 gives 11.
size_t FrameBytesMissing(std::span<const uint8_t> received) {
    size_t start = 0;
    while (start < received.size() && !IsAnswerStart(received[start]))
        ++start;
    const std::span<const uint8_t> frame = received.subspan(start);
    if (frame.empty())
        return 1;
    size_t total = 1;
    if (frame[0] == kShortStart)
        total = 9;
    else if (frame[0] == kLongStart)
        total = frame.size() < 4 ? 4 : static_cast<size_t>(frame[1]) + 6;
    return frame.size() >= total ? 0 : total - frame.size();
}

namespace {

// A failed check carries no data, only the code and the control byte when one was reached.
FrameCheck Fail(int code, int control = -1) {
    FrameCheck check;
    check.code = code;
    check.control = control;
    return check;
}
}  // namespace

// Only the low four bits of the packet number are used: packet 13h gives 43h.
uint8_t RequestControl(int frameKind, int packetNo) {
    return static_cast<uint8_t>(frameKind == kFrameNumbered ? 0x40 + (packetNo & 0x0F) : 0x40);
}

Bytes BuildPlainFrame(uint8_t control, uint8_t receiver, std::span<const uint8_t> user,
                      ChecksumMode mode) {
    Bytes body{control, receiver};
    body.insert(body.end(), user.begin(), user.end());
    Bytes frame;
    // The short form is used only in Sum mode. The body is padded to C, A and four data bytes, so
    // a short frame is always 9 bytes, which is what FrameBytesMissing expects.
    if (mode == ChecksumMode::Sum && user.size() <= 4) {
        body.resize(6, 0);
        frame.push_back(kShortStart);
        frame.insert(frame.end(), body.begin(), body.end());
        frame.push_back(Sum(body));
        frame.push_back(kEndByte);
        return frame;
    }
    // The CRC joins the body before the length is taken, so L counts the two CRC bytes and the sum
    // below covers them.
    if (mode == ChecksumMode::SumAndCrc)
        AppendCrc(body, body);
    const auto length = static_cast<uint8_t>(body.size());
    frame = {kLongStart, length, length, kLongStart};
    frame.insert(frame.end(), body.begin(), body.end());
    // In CrcOnly mode the CRC replaces the sum and end byte, so the frame is still L + 6 bytes
    // long.
    if (mode == ChecksumMode::CrcOnly) {
        AppendCrc(frame, body);
    } else {
        frame.push_back(Sum(body));
        frame.push_back(kEndByte);
    }
    return frame;
}

Bytes BuildFrame(std::span<const uint8_t> payload, int route, uint8_t control, uint8_t via,
                 uint8_t adapterNo, ChecksumMode mode) {
    // Byte 0 of the payload (the count) is dropped, and the rest is the user data. An empty
    // payload stays empty.
    std::span<const uint8_t> user = payload.empty() ? payload : payload.subspan(1);
    if (route == kRouteAdapterCommand) {
        Bytes prefixed{0x28};
        prefixed.insert(prefixed.end(), user.begin(), user.end());
        return BuildPlainFrame(control, via, prefixed, mode);
    }
    // The inner frame goes to via. It is placed after 27h 14h as the user data of an outer frame
    // to adapterNo, with the same control and mode. With at least 11 user bytes, the outer frame
    // is never short.
    if (route == kRouteWrapped) {
        Bytes wrapped{0x27, 0x14};
        Bytes inner = BuildPlainFrame(control, via, user, mode);
        wrapped.insert(wrapped.end(), inner.begin(), inner.end());
        return BuildPlainFrame(control, adapterNo, wrapped, mode);
    }
    return BuildPlainFrame(control, via, user, mode);
}

FrameCheck ParseFrame(std::span<const uint8_t> all, int expectedLength, int packetNo, int address,
                      int frameKind, ChecksumMode mode) {
    size_t start = 0;
    while (start < all.size() && !IsAnswerStart(all[start]))
        ++start;
    // A frame made only of noise has no start byte at all.
    if (start == all.size())
        return Fail(kStartByteError);
    std::span<const uint8_t> f = all.subspan(start);
    if (f[0] == kAckByte)
        return Fail(kPositiveAck);
    if (f[0] == kNakByte)
        return Fail(kNegativeAck);

    // The defaults describe a short frame; a long frame replaces them with its own length byte.
    const bool isLong = f[0] == kLongStart;
    size_t header = 1;      // bytes before C
    size_t bodyLength = 6;  // C, A and four data bytes
    if (isLong) {
        // A long frame must repeat 68h at byte 3 and carry equal length bytes. Its body must hold
        // at least C and A.
        if (f.size() < 4 || f[3] != kLongStart)
            return Fail(kStartByteError);
        if (f[1] != f[2])
            return Fail(kLengthBytesDiffer);
        header = 4;
        bodyLength = f[1];
        if (bodyLength < 2)
            return Fail(kLengthMismatch);
    }
    const int control = f.size() > header ? f[header] : -1;
    // The answer's control byte is compared with the packet number's low four bits alone, not with
    // 40h plus them. For packet 13h, the answer's control must be 03h.
    if (frameKind == kFrameNumbered && control != (packetNo & 0x0F))
        return Fail(kPacketNoMismatch, control);
    if (f.size() <= header + 1 || f[header + 1] != address)
        return Fail(kAddressMismatch, control);

    const bool crcFrame = isLong && mode != ChecksumMode::Sum;
    const size_t trailer = 2;
    // Too few bytes for body and trailer counts as a CRC failure in CrcOnly mode and as a checksum
    // failure otherwise.
    if (f.size() < header + bodyLength + trailer)
        return Fail(crcFrame && mode == ChecksumMode::CrcOnly ? kCrcMismatch : kChecksumMismatch,
                    control);
    std::span<const uint8_t> body = f.subspan(header, bodyLength);
    // The trailer is read from the end of the received bytes, not from just after the body.
    const uint8_t last = f[f.size() - 1];
    const uint8_t beforeLast = f[f.size() - 2];
    size_t dataLength = bodyLength - 2;
    // The CRC over the whole frame from C through its two appended CRC bytes must come out 0.
    if (crcFrame && mode == ChecksumMode::CrcOnly) {
        if (Crc16Update(kCrc16Start, f.subspan(header, f.size() - header)) != 0)
            return Fail(kCrcMismatch, control);
    } else {
        // In SumAndCrc mode the body's last two bytes are the CRC, so the body needs at least 4
        // bytes. The data then shrinks by 2, while the sum still covers the CRC, as the builder
        // computes it.
        if (crcFrame) {
            if (bodyLength < 4 || Crc16Update(kCrc16Start, body) != 0)
                return Fail(kCrcMismatch, control);
            dataLength -= 2;
        }
        if (Sum(body) != beforeLast)
            return Fail(kChecksumMismatch, control);
        if (last != kEndByte)
            return Fail(kEndByteError, control);
    }

    FrameCheck check;
    check.control = control;
    // A short frame always carries four data bytes. When fewer are expected (for example 2), only
    // the first two are kept and the padding is dropped.
    if (expectedLength > 0 && static_cast<size_t>(expectedLength) != dataLength) {
        // A long frame of another length keeps its data: element reads accept whole elements.
        if (isLong)
            check.code = kLengthMismatch;
        else if (expectedLength < 4)
            dataLength = static_cast<size_t>(expectedLength);
    }
    // Skips C and A.
    check.data.assign(body.begin() + 2, body.begin() + 2 + static_cast<long>(dataLength));
    return check;
}

FrameCheck ParseAnswer(std::span<const uint8_t> bytes, int expectedLength, int packetNo,
                       int address, int frameKind, int route, int adapterNo, ChecksumMode mode) {
    if (route != kRouteWrapped)
        return ParseFrame(bytes, expectedLength, packetNo, address, frameKind, mode);
    // The adapter's outer frame is checked against adapterNo with any length. Its data is then
    // checked as the device's frame, using the same packet number.
    FrameCheck outer = ParseFrame(bytes, 0, packetNo, adapterNo, frameKind, mode);
    if (outer.code != kOk)
        return outer;
    return ParseFrame(outer.data, expectedLength, packetNo, address, frameKind, mode);
}
