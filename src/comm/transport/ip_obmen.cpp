// UDP and TCP transports on plain sockets with receive and send time-outs.
#include "comm/transport/ip_obmen.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "comm/exchange/can_message.h"
#include "comm/exchange/frame_reader.h"
#include "comm/exchange/hex_trace.h"
#include "platform/event_pump.h"

namespace {
void SetTimeout(int fd, int option, int ms) {
    // Splits milliseconds into seconds and microseconds, so 2500 becomes {2, 500000}. Errors from
    // setsockopt are ignored.
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv);
}
}  // namespace

T_IpObmen::T_IpObmen(const TIPLink& link, int socketType)
    : TBase_Obmen(link), Settings(link), socketType_(socketType) {}

T_UdpObmen::T_UdpObmen(const TIPLink& link) : T_IpObmen(link, SOCK_DGRAM) {
    // UDP links of the CAN protocol exchange 13-byte CAN messages, with adapter number 0.
    if (link.Protocol == epCANbus) {
        FrameKind = kFrameCan;
        CanAdapterNo = 0;
    }
}

T_TCPObmen::T_TCPObmen(const TIPLink& link) : T_IpObmen(link, SOCK_STREAM) {
    // TCP links always use numbered frames.
    FrameKind = kFrameNumbered;
}

T_IpObmen::~T_IpObmen() {
    Close();
}

int T_IpObmen::InitLine(int& writeTimeoutPerByte) {
    // Sockets need no line set-up, so writeTimeoutPerByte is left unchanged.
    return kOk;
}
int T_IpObmen::DrainInput() {
    // An answer that came after its request timed out is waiting here; read it away so that it
    // is never taken for the answer to the next request. Bounded against a peer that floods.
    constexpr int kMaxDropped = 1 << 20;
    uint8_t buffer[kMaxNetAnswer];
    int dropped = 0;
    // Each recv is non-blocking, so the loop ends as soon as nothing is waiting. It also ends
    // after 1 MiB dropped, or once the socket is closed.
    while (fd_ >= 0 && dropped < kMaxDropped) {
        const ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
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
    // Port 502 gives portText "host (502) " and TracePrefix "host (01F6) ".
    portText = ip.IP + " (" + std::to_string(ip.Port) + ") ";
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(ip.Port) & 0xFFFFu);
    TracePrefix = ip.IP + " (" + hex + ") ";
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = socketType_;
    addrinfo* found = nullptr;
    // A resolution failure is reported as a failed connect. The addresses found are then tried in
    // order.
    if (getaddrinfo(ip.IP.c_str(), std::to_string(ip.Port).c_str(), &hints, &found) != 0)
        return kConnectFailed;
    for (addrinfo* a = found; a != nullptr && fd_ < 0; a = a->ai_next) {
        // SOCK_CLOEXEC keeps the socket out of child processes.
        fd_ = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd_ < 0)
            continue;
        const int buffer = static_cast<int>(kMaxNetAnswer);
        // The receive buffer is sized to one largest answer, and sends give up after 1 s.
        setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        SetTimeout(fd_, SO_SNDTIMEO, 1000);
        if (connect(fd_, a->ai_addr, a->ai_addrlen) != 0) {
            // A failed connect closes that socket and moves on to the next address. The loop stops
            // at the first success, since fd_ is then valid.
            close(fd_);
            fd_ = -1;
        }
    }
    freeaddrinfo(found);
    return fd_ < 0 ? kConnectFailed : kOk;
}

void T_IpObmen::Close() {
    if (fd_ >= 0)
        close(fd_);
    // fd_ of -1 marks the socket closed, so a second Close does nothing.
    fd_ = -1;
}

int T_IpObmen::Receive(uint8_t* buffer, size_t capacity) {
    // The exchange's time-out, which may have changed since the socket was opened.
    SetTimeout(fd_, SO_RCVTIMEO, std::max(Timeout, 1) * 1000);
    ssize_t n = recv(fd_, buffer, capacity, 0);
    // A time-out, an error or a closed peer all give 0, which callers read as no answer.
    if (n <= 0)
        return 0;
    // A datagram is a whole answer; a stream may deliver one frame in several segments, so
    // TCP reads on (within the receive time-out) until the frame is complete.
    size_t got = static_cast<size_t>(n);
    if (socketType_ != SOCK_STREAM)
        return static_cast<int>(got);
    FrameReader reader;
    reader.Feed(std::span<const uint8_t>(buffer, got));
    // Each further recv waits up to the receive time-out, and the loop stops when the frame is
    // complete or the buffer is full.
    while (got < capacity && reader.Wanted() > 0) {
        n = recv(fd_, buffer + got, capacity - got, 0);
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
    // attempt starts at 1, so Repeats of 0 or less sends nothing and returns kNoAnswer. A closed
    // socket also ends the loop.
    for (int attempt = 1; attempt <= Repeats && code == kNoAnswer && fd_ >= 0; ++attempt) {
        DrainInput();
        ProcessEvents();
        if (Stopped()) {
            code = kStoppedByOperator;
            break;
        }
        Log(trace);
        Progress(attempt);
        // A short or failed send counts as no answer, and the next attempt follows.
        if (send(fd_, frame.data(), frame.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(frame.size()))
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
                code = CheckCanAnswer(got, frame, expectedLength, answer);
            // continue still tests the loop condition, so any code from CheckCanAnswer other than
            // kNoAnswer ends it. A datagram of the wrong size leaves kNoAnswer and retries.
            continue;
        }
        code = CheckAnswer(Bytes(got.begin(), got.end()), answer, packetNo, address, frameKind,
                           route, expectedLength);
    }
    return code;
}

int T_IpObmen::ReadRaw(uint8_t* buffer, int count, bool plain) {
    if (fd_ < 0 || count <= 0)
        return 0;
    uint8_t received[kMaxNetAnswer];
    const int n = Receive(received, sizeof received);
    if (n > 0)
        Log(TraceLine(TraceDirection::Received,
                      std::span<const uint8_t>(received, static_cast<size_t>(n))));
    // Takes one receive and drops any bytes past count. plain is not used.
    const int copied = std::min(n, count);
    std::copy_n(received, copied, buffer);
    return copied;
}

int T_IpObmen::WriteRaw(const uint8_t* buffer, int count) {
    if (fd_ < 0 || count <= 0)
        return 0;
    Log(TraceLine(TraceDirection::Sent,
                  std::span<const uint8_t>(buffer, static_cast<size_t>(count))));
    const ssize_t n = send(fd_, buffer, static_cast<size_t>(count), MSG_NOSIGNAL);
    // A partial send returns the number of bytes actually sent, and an error returns 0.
    return n > 0 ? static_cast<int>(n) : 0;
}
