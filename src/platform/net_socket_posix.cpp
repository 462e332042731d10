// Sockets on POSIX: BSD sockets, poll, close-on-exec descriptors.
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/net_socket.h"

namespace {

int SystemType(SocketType type) {
    return type == SocketType::Datagram ? SOCK_DGRAM : SOCK_STREAM;
}

int Fd(SocketHandle socket) {
    return static_cast<int>(socket);
}

// Splits milliseconds into the timeval that SO_RCVTIMEO and SO_SNDTIMEO take: 2500 gives 2 s and
// 500000 µs, and 0 gives a zero timeval, which the system reads as no time-out.
void SetTimeout(SocketHandle socket, int option, int ms) {
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    setsockopt(Fd(socket), SOL_SOCKET, option, &tv, sizeof tv);
}

}  // namespace

SocketHandle ConnectSocket(const std::string& host, int port, SocketType type, int receiveBuffer,
                           int sendTimeoutMs) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SystemType(type);
    addrinfo* found = nullptr;
    // The port goes to getaddrinfo as a service string, and a failed lookup returns before any
    // socket exists, so nothing needs freeing.
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return kNoSocket;
    int fd = -1;
    // The loop stops at the first address that connects. A failed socket call leaves fd negative
    // and moves on; a failed connect closes its descriptor first.
    for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) {
        // SOCK_CLOEXEC keeps the descriptor out of programs started by exec.
        fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        if (receiveBuffer > 0)
            setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        // Linux bounds connect by the send time-out as well.
        if (sendTimeoutMs > 0)
            SetTimeout(fd, SO_SNDTIMEO, sendTimeoutMs);
        if (connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd < 0 ? kNoSocket : fd;
}

SocketHandle BindLoopbackSocket(SocketType type, int& port) {
    const int fd = socket(AF_INET, SystemType(type) | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return kNoSocket;
    const int yes = 1;
    // SO_REUSEADDR lets the port be bound again while an earlier connection on it is still in
    // TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof address;
    // getsockname reads back the port the system chose when 0 was asked for; if either step fails,
    // the descriptor is closed so it does not leak.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return kNoSocket;
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool ListenSocket(SocketHandle socket, int backlog) {
    return listen(Fd(socket), backlog) == 0;
}

SocketHandle AcceptSocket(SocketHandle listening) {
    // accept4 sets close-on-exec in the same call as the accept; the peer's address is not asked
    // for.
    const int fd = accept4(Fd(listening), nullptr, nullptr, SOCK_CLOEXEC);
    return fd < 0 ? kNoSocket : fd;
}

void CloseSocket(SocketHandle& socket) {
    if (socket != kNoSocket)
        close(Fd(socket));
    // Resetting the caller's handle makes a second CloseSocket on it do nothing.
    socket = kNoSocket;
}

void SetReceiveTimeout(SocketHandle socket, int ms) {
    SetTimeout(socket, SO_RCVTIMEO, ms);
}

void SetSendTimeout(SocketHandle socket, int ms) {
    SetTimeout(socket, SO_SNDTIMEO, ms);
}

long SendSocket(SocketHandle socket, const void* bytes, size_t count) {
    // MSG_NOSIGNAL turns the SIGPIPE of a closed peer into an error return of -1.
    return send(Fd(socket), bytes, count, MSG_NOSIGNAL);
}

long SendSocketTo(SocketHandle socket, const void* bytes, size_t count, const SocketPeer& to) {
    return sendto(Fd(socket), bytes, count, MSG_NOSIGNAL,
                  reinterpret_cast<const sockaddr*>(to.address.data()),
                  static_cast<socklen_t>(to.length));
}

long ReceiveSocket(SocketHandle socket, void* buffer, size_t capacity) {
    return recv(Fd(socket), buffer, capacity, 0);
}

long ReceiveSocketNow(SocketHandle socket, void* buffer, size_t capacity) {
    const ssize_t n = recv(Fd(socket), buffer, capacity, MSG_DONTWAIT);
    // A peer that closed the stream (0) also reads as -1 here, the same as nothing waiting or an
    // error.
    return n > 0 ? n : -1;
}

long ReceiveSocketFrom(SocketHandle socket, void* buffer, size_t capacity, SocketPeer& from) {
    // length starts at the array's capacity and comes back as the size of the sender's address,
    // which SendSocketTo passes on.
    socklen_t length = sizeof from.address;
    const ssize_t n = recvfrom(Fd(socket), buffer, capacity, 0,
                               reinterpret_cast<sockaddr*>(from.address.data()), &length);
    from.length = static_cast<int>(length);
    return n;
}

bool WaitReadable(const std::vector<SocketHandle>& handles, std::vector<bool>& readable,
                  int timeoutMs) {
    std::vector<pollfd> fds;
    for (const SocketHandle h : handles)
        fds.push_back({Fd(h), POLLIN, 0});
    readable.assign(handles.size(), false);
    int ready = -1;
    do
        ready = poll(fds.data(), fds.size(), timeoutMs);
    while (ready < 0 && errno == EINTR);
    for (size_t i = 0; i < fds.size(); ++i)
        readable[i] = ready > 0 && fds[i].revents != 0;
    return ready >= 0;
}

std::string LastSocketError() {
    return std::strerror(errno);
}
