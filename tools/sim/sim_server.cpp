// Simulator carriers: UDP and TCP sockets and a pseudo-terminal served by a poll loop.
#include "sim_server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace sim {

namespace {
// This loop behaves like WriteSimPty: it retries after a wait of up to 100 ms for POLLOUT, and
// gives up silently on other errors.
void WriteAll(int fd, const uint8_t* bytes, size_t count) {
    while (count > 0) {
        const ssize_t n = write(fd, bytes, count);
        if (n > 0) {
            bytes += n;
            count -= static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return;
        } else {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, 100);
        }
    }
}

// Sends the bytes no faster than the line speed allows: 10 bits a byte.
void WritePaced(int fd, const Bytes& bytes, int baud) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    // perByte is in seconds. At 9600 baud it is about 1.04 ms.
    const double perByte = 10.0 / baud;
    size_t sent = 0;
    while (sent < bytes.size()) {
        const double elapsed = std::chrono::duration<double>(clock::now() - start).count();
        // Adding 1 sends the first byte at once. For example, after 5 ms at 9600 baud, 5 / 1.04
        // gives 4, so due is 5. When no new byte is due yet, the loop sleeps 200 µs.
        size_t due = static_cast<size_t>(elapsed / perByte) + 1;
        due = std::min(due, bytes.size());
        if (due > sent) {
            WriteAll(fd, bytes.data() + sent, due - sent);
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
    // This is reached only for a value outside the enumeration.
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

// The wake pipe is made first, so Stop can always signal. Descriptors opened before a failure stay
// in the members, and Stop or the destructor closes them.
bool SimServer::Start() {
    if (pipe(wakeFd_) != 0) {
        error_ = "pipe failed";
        return false;
    }
    if (OnPty()) {
        fd_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (fd_ < 0 || grantpt(fd_) != 0 || unlockpt(fd_) != 0) {
            error_ = std::string("pseudo-terminal: ") + std::strerror(errno);
            return false;
        }
        slave_ = ptsname(fd_);
        // Holding the slave open keeps the line up between the clients' opens.
        slaveFd_ = open(slave_.c_str(), O_RDWR | O_NOCTTY);
        termios tio{};
        tcgetattr(slaveFd_, &tio);
        cfmakeraw(&tio);
        tcsetattr(slaveFd_, TCSANOW, &tio);
    } else {
        fd_ = socket(AF_INET, OnUdp() ? SOCK_DGRAM : SOCK_STREAM, 0);
        // A TCP port may be taken again while the last connection lingers; a UDP port with
        // this option could be bound twice, one simulator then taking another's requests.
        if (!OnUdp()) {
            const int yes = 1;
            setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        }
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // Binding to loopback means only local clients can reach the simulator.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        socklen_t length = sizeof addr;
        // When the port is 0, getsockname reads back the port the system chose, and it is stored
        // in port_ below.
        if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            (carrier_ == Carrier::Tcp && listen(fd_, 4) != 0) ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
            error_ = std::string("socket: ") + std::strerror(errno);
            return false;
        }
        port_ = ntohs(addr.sin_port);
    }
    // The thread starts only after fd_ is ready. From here on, Run is the only user of device_,
    // can_ and modem_.
    thread_ = std::thread([this] { Run(); });
    return true;
}

void SimServer::Stop() {
    if (thread_.joinable()) {
        // One byte in the pipe wakes the poll in Run, which leaves its loop on seeing fds[0]
        // readable.
        const char stop = 'x';
        (void)!write(wakeFd_[1], &stop, 1);
        thread_.join();
    }
    // Each descriptor is set to -1 after closing, so the destructor's second Stop closes nothing
    // twice.
    for (int* fd : {&fd_, &slaveFd_, &wakeFd_[0], &wakeFd_[1]}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}

// The delay applies to every carrier. Pacing applies only to streams, so a UDP answer always goes
// out as one whole datagram.
void SimServer::Send(int fd, const Bytes& bytes, const void* to, unsigned toLength) {
    const SimFaults& f = device_.Config().faults;
    if (f.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(f.delayMs));
    if (OnUdp())
        sendto(fd, bytes.data(), bytes.size(), 0, static_cast<const sockaddr*>(to), toLength);
    else if (f.paceBaud > 0)
        WritePaced(fd, bytes, f.paceBaud);
    else
        WriteAll(fd, bytes.data(), bytes.size());
}

void SimServer::Run() {
    int client = -1;
    RequestFramer framer;
    uint8_t buffer[2048];
    for (;;) {
        // The list is rebuilt each turn because the client can change. Entry 0 is the wake pipe,
        // entry 1 is the socket or pty master, and the client, when there is one, is last.
        std::vector<pollfd> fds = {{wakeFd_[0], POLLIN, 0}, {fd_, POLLIN, 0}};
        if (client >= 0)
            fds.push_back({client, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        if (fds[0].revents != 0)
            break;
        // Only one TCP client is served. A new connection closes the previous one and resets the
        // framer, dropping any partial frame from it.
        if (carrier_ == Carrier::Tcp && (fds[1].revents & POLLIN) != 0) {
            const int accepted = accept(fd_, nullptr, nullptr);
            if (accepted >= 0) {
                if (client >= 0)
                    close(client);
                client = accepted;
                framer = RequestFramer();
            }
        }
        if (OnUdp() && (fds[1].revents & POLLIN) != 0) {
            sockaddr_storage from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n = recvfrom(fd_, buffer, sizeof buffer, 0,
                                       reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (n > 0 && carrier_ == Carrier::CanUdp) {
                const Bytes answer = can_.Feed(buffer, static_cast<size_t>(n));
                if (!answer.empty())
                    Send(fd_, answer, &from, fromLength);
            } else if (n > 0) {
                // A fresh framer for each datagram means a frame must arrive whole in one
                // datagram; nothing carries over to the next.
                RequestFramer datagram;
                datagram.Feed(buffer, static_cast<size_t>(n));
                for (const Bytes& answer : device_.AnswerStream(datagram))
                    Send(fd_, answer, &from, fromLength);
            }
        }
        const int streamFd = OnPty() ? fd_ : client;
        const pollfd* stream = OnPty() ? &fds[1] : client >= 0 ? &fds.back() : nullptr;
        // POLLHUP and POLLERR also lead to a read. On TCP, a read of 0 or -1 closes the client. On
        // the pseudo-terminal, it only pauses 5 ms, so a lasting hang-up does not make the loop
        // spin.
        if (stream != nullptr && (stream->revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            const ssize_t n = read(streamFd, buffer, sizeof buffer);
            if (n > 0 && (carrier_ == Carrier::CanPty || carrier_ == Carrier::ModemPty)) {
                const Bytes answer = carrier_ == Carrier::CanPty
                                         ? can_.Feed(buffer, static_cast<size_t>(n))
                                         : modem_.Feed(buffer, static_cast<size_t>(n));
                if (!answer.empty())
                    Send(streamFd, answer);
            } else if (n > 0) {
                // This framer persists across reads, so a frame split over several reads is joined
                // before it is answered.
                framer.Feed(buffer, static_cast<size_t>(n));
                for (const Bytes& answer : device_.AnswerStream(framer))
                    Send(streamFd, answer);
            } else if (carrier_ == Carrier::Tcp) {
                close(client);
                client = -1;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
    }
    if (client >= 0)
        close(client);
}

SimLine::SimLine(SimConfig config) : device_(std::move(config)), pair_(MakeFakeSerialPair()) {
    // The port's idle hook drains end b without waiting (timeout 0), then answers every complete
    // frame at once. No delay or pacing is applied on this line. The hook captures this, so the
    // SimLine must outlive the port.
    pair_.a->OnIdle = [this] {
        uint8_t buffer[512];
        int n = 0;
        while ((n = pair_.b->Read(buffer, sizeof buffer, 0)) > 0)
            framer_.Feed(buffer, static_cast<size_t>(n));
        for (const Bytes& answer : device_.AnswerStream(framer_))
            pair_.b->Write(answer.data(), answer.size(), 0);
    };
}

// This moves the port out, so a second call returns an empty pointer.
std::unique_ptr<SerialPort> SimLine::TakePort() {
    return std::move(pair_.a);
}

}  // namespace sim
