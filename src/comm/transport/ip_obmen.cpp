// UDP and TCP transports on plain sockets with receive and send time-outs.
#include "comm/transport/ip_obmen.h"

#include <algorithm>
#include <cstdio>

#include "comm/exchange/can_message.h"
#include "comm/exchange/frame_reader.h"
#include "comm/exchange/hex_trace.h"
#include "platform/event_pump.h"

T_IpObmen::T_IpObmen(const TIPLink& link, SocketType socketType)
    : TBase_Obmen(link), Settings(link), socketType_(socketType) {}

T_UdpObmen::T_UdpObmen(const TIPLink& link) : T_IpObmen(link, SocketType::Datagram) {
    if (link.Protocol == epCANbus) {
        FrameKind = kFrameCan;
        CanAdapterNo = 0;
    }
}

T_TCPObmen::T_TCPObmen(const TIPLink& link) : T_IpObmen(link, SocketType::Stream) {
    FrameKind = kFrameNumbered;
}

T_IpObmen::~T_IpObmen() {
    Close();
}

int T_IpObmen::InitLine(int& writeTimeoutPerByte) {
    return kOk;
}
int T_IpObmen::DrainInput() {
    // An answer that came after its request timed out is waiting here; read it away so that it
    // is never taken for the answer to the next request. Bounded against a peer that floods.
    constexpr int kMaxDropped = 1 << 20;
    uint8_t buffer[kMaxNetAnswer];
    int dropped = 0;
    while (socket_ != kNoSocket && dropped < kMaxDropped) {
        const long n = ReceiveSocketNow(socket_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        dropped += static_cast<int>(n);
    }
    if (dropped > 0)
        Log(TracePrefix + DroppedLine(dropped));
    return kOk;
}

int T_IpObmen::Open(std::string& portText) {
    Close();
    const TIPLink& ip = Settings;
    portText = ip.IP + " (" + std::to_string(ip.Port) + ") ";
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(ip.Port) & 0xFFFFu);
    TracePrefix = ip.IP + " (" + hex + ") ";
    socket_ = ConnectSocket(ip.IP, ip.Port, socketType_, static_cast<int>(kMaxNetAnswer), 1000);
    return socket_ == kNoSocket ? kConnectFailed : kOk;
}

void T_IpObmen::Close() {
    CloseSocket(socket_);
}

int T_IpObmen::Receive(uint8_t* buffer, size_t capacity) {
    // The exchange's time-out, which may have changed since the socket was opened.
    SetReceiveTimeout(socket_, std::max(Timeout, 1) * 1000);
    long n = ReceiveSocket(socket_, buffer, capacity);
    if (n <= 0)
        return 0;
    // A datagram is a whole answer; a stream may deliver one frame in several segments, so
    // TCP reads on (within the receive time-out) until the frame is complete.
    size_t got = static_cast<size_t>(n);
    if (socketType_ != SocketType::Stream)
        return static_cast<int>(got);
    FrameReader reader;
    reader.Feed(std::span<const uint8_t>(buffer, got));
    while (got < capacity && reader.Wanted() > 0) {
        n = ReceiveSocket(socket_, buffer + got, capacity - got);
        if (n <= 0)
            break;
        reader.Feed(std::span<const uint8_t>(buffer + got, static_cast<size_t>(n)));
        got += static_cast<size_t>(n);
    }
    return static_cast<int>(got);
}

int T_IpObmen::Transact(int expectedLength, int address, const Bytes& payload, Bytes& answer,
                        int route) {
    if (FrameKind != kFrameCan)
        return TBase_Obmen::Transact(expectedLength, address, payload, answer, route);
    answer.clear();
    CanMessage message{};
    if (const int built = NextCanMessage(payload, address, message); built != kOk)
        return built;
    return SendReceive(Bytes(message.begin(), message.end()), answer, PacketNo, address, FrameKind,
                       route, expectedLength);
}

int T_IpObmen::SendReceive(const Bytes& frame, Bytes& answer, int packetNo, int address,
                           int frameKind, int route, int expectedLength) {
    answer.clear();
    const std::string trace = TracePrefix + TraceLine(TraceDirection::Sent, frame);
    int code = kNoAnswer;
    ProcessEvents();
    for (int attempt = 1; attempt <= Repeats && code == kNoAnswer && socket_ != kNoSocket;
         ++attempt) {
        DrainInput();
        ProcessEvents();
        if (Stopped()) {
            code = kStoppedByOperator;
            break;
        }
        Log(trace);
        Progress(attempt);
        if (SendSocket(socket_, frame.data(), frame.size()) != static_cast<long>(frame.size()))
            continue;
        uint8_t received[kMaxNetAnswer];
        const int n = Receive(received, sizeof received);
        if (n == 0)
            continue;
        const std::span<const uint8_t> got(received, static_cast<size_t>(n));
        Log(TracePrefix + TraceLine(TraceDirection::Received, got) + "  " + std::to_string(n));
        if (frameKind == kFrameCan) {
            // Only a whole 13-byte message is an answer; anything else is skipped.
            if (got.size() == kCanMessageSize)
                code = CheckCanAnswer(got, frame, CanAdapterNo, expectedLength, answer);
            continue;
        }
        code = CheckAnswer(Bytes(got.begin(), got.end()), answer, packetNo, address, frameKind,
                           route, expectedLength);
    }
    return code;
}

int T_IpObmen::ReadRaw(uint8_t* buffer, int count, bool plain) {
    if (socket_ == kNoSocket || count <= 0)
        return 0;
    uint8_t received[kMaxNetAnswer];
    const int n = Receive(received, sizeof received);
    if (n > 0)
        Log(TraceLine(TraceDirection::Received,
                      std::span<const uint8_t>(received, static_cast<size_t>(n))));
    const int copied = std::min(n, count);
    std::copy_n(received, copied, buffer);
    return copied;
}

int T_IpObmen::WriteRaw(const uint8_t* buffer, int count) {
    if (socket_ == kNoSocket || count <= 0)
        return 0;
    Log(TraceLine(TraceDirection::Sent,
                  std::span<const uint8_t>(buffer, static_cast<size_t>(count))));
    const long n = SendSocket(socket_, buffer, static_cast<size_t>(count));
    return n > 0 ? static_cast<int>(n) : 0;
}
