// Simulator carriers: UDP and TCP sockets and a pseudo-terminal served by one waiting loop.
#include "sim_server.h"

#include <chrono>
#include <vector>

#include "sim_pty.h"

namespace sim {

namespace {
// Sends the bytes no faster than the line speed allows: 10 bits a byte.
template <typename Write>
void WritePaced(const Bytes& bytes, int baud, Write write) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const double perByte = 10.0 / baud;
    size_t sent = 0;
    while (sent < bytes.size()) {
        const double elapsed = std::chrono::duration<double>(clock::now() - start).count();
        size_t due = static_cast<size_t>(elapsed / perByte) + 1;
        due = std::min(due, bytes.size());
        if (due > sent) {
            write(bytes.data() + sent, due - sent);
            sent = due;
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
}
}  // namespace

const char* CarrierName(Carrier carrier) {
    switch (carrier) {
        case Carrier::Udp:
            return "udp";
        case Carrier::Tcp:
            return "tcp";
        case Carrier::Pty:
            return "pty";
        case Carrier::CanPty:
            return "can-pty";
        case Carrier::CanUdp:
            return "can-udp";
        case Carrier::ModemPty:
            return "modem-pty";
    }
    return "";
}

SimServer::SimServer(SimConfig config, Carrier carrier, int port)
    : device_(std::move(config)), carrier_(carrier), port_(port) {
    // Over the network the adapter is not reset: it is adapter 0 from the start.
    if (carrier_ == Carrier::CanUdp)
        can_.Configure(0);
}

SimServer::~SimServer() {
    Stop();
}

void SimServer::SetTrace(std::function<void(const std::string&)> trace) {
    device_.OnTrace = std::move(trace);
}

SimCounters SimServer::Counters() const {
    return device_.Counters();
}

bool SimServer::Start() {
    waker_ = std::make_unique<SocketWaker>();
    if (!waker_->IsOpen()) {
        error_ = "socket: " + LastSocketError();
        return false;
    }
    if (OnPty()) {
        if (!OpenSimPty(fd_, slaveFd_, slave_, error_))
            return false;
    } else {
        fd_ = BindLoopbackSocket(OnUdp() ? SocketType::Datagram : SocketType::Stream, port_);
        if (fd_ == kNoSocket || (carrier_ == Carrier::Tcp && !ListenSocket(fd_, 4))) {
            error_ = "socket: " + LastSocketError();
            return false;
        }
    }
    thread_ = std::thread([this] { Run(); });
    return true;
}

void SimServer::Stop() {
    if (thread_.joinable()) {
        waker_->Wake();
        thread_.join();
    }
    if (OnPty())
        CloseSimPty(fd_, slaveFd_);
    else
        CloseSocket(fd_);
    waker_.reset();
}

void SimServer::WriteStream(SocketHandle stream, const uint8_t* bytes, size_t count) {
    if (OnPty()) {
        WriteSimPty(stream, bytes, count);
        return;
    }
    while (count > 0) {
        const long n = SendSocket(stream, bytes, count);
        if (n <= 0)
            return;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
}

void SimServer::Send(SocketHandle stream, const Bytes& bytes, const SocketPeer* to) {
    const SimFaults& f = device_.Config().faults;
    if (f.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(f.delayMs));
    if (OnUdp())
        SendSocketTo(stream, bytes.data(), bytes.size(), *to);
    else if (f.paceBaud > 0)
        WritePaced(bytes, f.paceBaud,
                   [&](const uint8_t* part, size_t count) { WriteStream(stream, part, count); });
    else
        WriteStream(stream, bytes.data(), bytes.size());
}

void SimServer::Run() {
    SocketHandle client = kNoSocket;
    RequestFramer framer;
    uint8_t buffer[2048];
    std::vector<bool> readable;
    for (;;) {
        std::vector<SocketHandle> handles = {waker_->Handle(), fd_};
        if (client != kNoSocket)
            handles.push_back(client);
        if (!WaitReadable(handles, readable, -1))
            break;
        if (readable[0])
            break;
        if (carrier_ == Carrier::Tcp && readable[1]) {
            const SocketHandle accepted = AcceptSocket(fd_);
            if (accepted != kNoSocket) {
                CloseSocket(client);
                client = accepted;
                framer = RequestFramer();
            }
        }
        if (OnUdp() && readable[1]) {
            SocketPeer from;
            const long n = ReceiveSocketFrom(fd_, buffer, sizeof buffer, from);
            if (n > 0 && carrier_ == Carrier::CanUdp) {
                const Bytes answer = can_.Feed(buffer, static_cast<size_t>(n));
                if (!answer.empty())
                    Send(fd_, answer, &from);
            } else if (n > 0) {
                RequestFramer datagram;
                datagram.Feed(buffer, static_cast<size_t>(n));
                for (const Bytes& answer : device_.AnswerStream(datagram))
                    Send(fd_, answer, &from);
            }
        }
        const SocketHandle stream = OnPty() ? fd_ : client;
        const bool streamReadable =
            OnPty() ? readable[1] : client != kNoSocket && readable.size() > 2 && readable[2];
        if (streamReadable) {
            const long n = OnPty() ? ReadSimPty(stream, buffer, sizeof buffer)
                                   : ReceiveSocket(stream, buffer, sizeof buffer);
            if (n > 0 && (carrier_ == Carrier::CanPty || carrier_ == Carrier::ModemPty)) {
                const Bytes answer = carrier_ == Carrier::CanPty
                                         ? can_.Feed(buffer, static_cast<size_t>(n))
                                         : modem_.Feed(buffer, static_cast<size_t>(n));
                if (!answer.empty())
                    Send(stream, answer);
            } else if (n > 0) {
                framer.Feed(buffer, static_cast<size_t>(n));
                for (const Bytes& answer : device_.AnswerStream(framer))
                    Send(stream, answer);
            } else if (carrier_ == Carrier::Tcp) {
                CloseSocket(client);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
    }
    CloseSocket(client);
}

SimLine::SimLine(SimConfig config) : device_(std::move(config)), pair_(MakeFakeSerialPair()) {
    pair_.a->OnIdle = [this] {
        uint8_t buffer[512];
        int n = 0;
        while ((n = pair_.b->Read(buffer, sizeof buffer, 0)) > 0)
            framer_.Feed(buffer, static_cast<size_t>(n));
        for (const Bytes& answer : device_.AnswerStream(framer_))
            pair_.b->Write(answer.data(), answer.size(), 0);
    };
}

std::unique_ptr<SerialPort> SimLine::TakePort() {
    return std::move(pair_.a);
}

}  // namespace sim
