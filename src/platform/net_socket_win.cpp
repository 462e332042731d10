// Sockets on Windows: Winsock 2, started once for the whole program, and WSAPoll.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <string>

#include "platform/net_socket.h"

namespace {

// Winsock is started on the first use of any socket call and stays up until the end.
void StartWinsock() {
    // The function-local static runs WSAStartup once, even when several threads call at the same
    // time, and every later call only reads it; its result is not checked here.
    static const bool started = [] {
        WSADATA data{};
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}

int SystemType(SocketType type) {
    return type == SocketType::Datagram ? SOCK_DGRAM : SOCK_STREAM;
}

SOCKET Sock(SocketHandle socket) {
    return static_cast<SOCKET>(socket);
}

SocketHandle Handle(SOCKET socket) {
    // INVALID_SOCKET becomes kNoSocket, so callers test one value on both platforms.
    return socket == INVALID_SOCKET ? kNoSocket : static_cast<SocketHandle>(socket);
}

// A datagram socket connected to a port where nobody listens would otherwise report the
// "port unreachable" answer as a failed receive, which POSIX sockets report only once.
void IgnoreUnreachable(SOCKET socket, int type) {
    // Only datagram sockets get this setting; stream sockets keep the default.
    if (type != SOCK_DGRAM)
        return;
    BOOL off = FALSE;
    DWORD returned = 0;
    // The input buffer holds FALSE, which turns the reporting off; the call's result is not
    // checked.
    WSAIoctl(socket, _WSAIOW(IOC_VENDOR, 12), &off, sizeof off, nullptr, 0, &returned, nullptr,
             nullptr);
}

void SetTimeout(SocketHandle socket, int option, int ms) {
    // Winsock takes a DWORD of milliseconds; 0 and negative values both give 0, which waits for
    // ever.
    const DWORD value = ms > 0 ? DWORD(ms) : 0;
    setsockopt(Sock(socket), SOL_SOCKET, option, reinterpret_cast<const char*>(&value),
               sizeof value);
}

// connect, waiting at most timeoutMs (when > 0) as connect does on Linux with a send time-out.
bool ConnectWithin(SOCKET s, const sockaddr* address, int length, int timeoutMs) {
    // Without a time-out, the blocking connect waits as long as the system lets it.
    if (timeoutMs <= 0)
        return connect(s, address, length) == 0;
    u_long nonBlocking = 1;
    // In non-blocking mode, connect returns at once with WSAEWOULDBLOCK while the connection is
    // still in progress.
    ioctlsocket(s, FIONBIO, &nonBlocking);
    bool connected = connect(s, address, length) == 0;
    if (!connected && WSAGetLastError() == WSAEWOULDBLOCK) {
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(s, &writable);
        FD_SET(s, &failed);
        timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
        // Winsock ignores select's first argument. The socket turns writable once connected and
        // lands in the failed set when refused, so only writable counts. A timeoutMs of 1500 gives
        // 1 s and 500000 µs.
        connected = select(0, nullptr, &writable, &failed, &limit) > 0 && FD_ISSET(s, &writable);
    }
    // Blocking mode is restored on every path, so later sends and receives wait by their
    // time-outs.
    nonBlocking = 0;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    return connected;
}

long Result(int n) {
    // SOCKET_ERROR becomes -1, matching the POSIX returns.
    return n == SOCKET_ERROR ? -1 : n;
}

}  // namespace

SocketHandle ConnectSocket(const std::string& host, int port, SocketType type, int receiveBuffer,
                           int sendTimeoutMs) {
    StartWinsock();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SystemType(type);
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return kNoSocket;
    SOCKET s = INVALID_SOCKET;
    for (addrinfo* a = found; a != nullptr && s == INVALID_SOCKET; a = a->ai_next) {
        // WSA_FLAG_NO_HANDLE_INHERIT keeps the socket out of child processes, as SOCK_CLOEXEC does
        // on POSIX.
        s = WSASocketW(a->ai_family, a->ai_socktype, a->ai_protocol, nullptr, 0,
                       WSA_FLAG_NO_HANDLE_INHERIT | WSA_FLAG_OVERLAPPED);
        if (s == INVALID_SOCKET)
            continue;
        IgnoreUnreachable(s, a->ai_socktype);
        if (receiveBuffer > 0)
            setsockopt(s, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&receiveBuffer),
                       sizeof receiveBuffer);
        // The send time-out is set before connecting, and ConnectWithin gets the same value as its
        // bound.
        if (sendTimeoutMs > 0)
            SetTimeout(Handle(s), SO_SNDTIMEO, sendTimeoutMs);
        // A failed connect closes that socket and resets s, so the loop tries the next address.
        if (!ConnectWithin(s, a->ai_addr, int(a->ai_addrlen), sendTimeoutMs)) {
            closesocket(s);
            s = INVALID_SOCKET;
        }
    }
    freeaddrinfo(found);
    return Handle(s);
}

SocketHandle BindLoopbackSocket(SocketType type, int& port) {
    StartWinsock();
    const SOCKET s = WSASocketW(AF_INET, SystemType(type), 0, nullptr, 0,
                                WSA_FLAG_NO_HANDLE_INHERIT | WSA_FLAG_OVERLAPPED);
    if (s == INVALID_SOCKET)
        return kNoSocket;
    IgnoreUnreachable(s, SystemType(type));
    // Windows lets SO_REUSEADDR take over a port in use; exclusive use is its safe default.
    const BOOL exclusive = TRUE;
    setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
               sizeof exclusive);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    // getsockname gives back the bound address, with the port the system chose when port was 0.
    int length = sizeof address;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        closesocket(s);
        return kNoSocket;
    }
    port = ntohs(address.sin_port);
    return Handle(s);
}

bool ListenSocket(SocketHandle socket, int backlog) {
    return listen(Sock(socket), backlog) == 0;
}

SocketHandle AcceptSocket(SocketHandle listening) {
    return Handle(accept(Sock(listening), nullptr, nullptr));
}

void CloseSocket(SocketHandle& socket) {
    if (socket != kNoSocket)
        closesocket(Sock(socket));
    socket = kNoSocket;
}

void SetReceiveTimeout(SocketHandle socket, int ms) {
    SetTimeout(socket, SO_RCVTIMEO, ms);
}

void SetSendTimeout(SocketHandle socket, int ms) {
    SetTimeout(socket, SO_SNDTIMEO, ms);
}

long SendSocket(SocketHandle socket, const void* bytes, size_t count) {
    return Result(send(Sock(socket), static_cast<const char*>(bytes), int(count), 0));
}

long SendSocketTo(SocketHandle socket, const void* bytes, size_t count, const SocketPeer& to) {
    return Result(sendto(Sock(socket), static_cast<const char*>(bytes), int(count), 0,
                         reinterpret_cast<const sockaddr*>(to.address.data()), to.length));
}

long ReceiveSocket(SocketHandle socket, void* buffer, size_t capacity) {
    return Result(recv(Sock(socket), static_cast<char*>(buffer), int(capacity), 0));
}

long ReceiveSocketNow(SocketHandle socket, void* buffer, size_t capacity) {
    std::vector<bool> readable;
    // A wait with a zero time-out checks first, so the receive that follows finds data or a close
    // already waiting and does not block.
    if (!WaitReadable({socket}, readable, 0) || !readable[0])
        return -1;
    const long n = ReceiveSocket(socket, buffer, capacity);
    // A closed stream (0) is reported as -1, as on POSIX.
    return n > 0 ? n : -1;
}

long ReceiveSocketFrom(SocketHandle socket, void* buffer, size_t capacity, SocketPeer& from) {
    // length starts at the array's capacity and comes back as the size of the sender's address.
    int length = int(sizeof from.address);
    const int n = recvfrom(Sock(socket), static_cast<char*>(buffer), int(capacity), 0,
                           reinterpret_cast<sockaddr*>(from.address.data()), &length);
    from.length = length;
    return Result(n);
}

bool WaitReadable(const std::vector<SocketHandle>& handles, std::vector<bool>& readable,
                  int timeoutMs) {
    std::vector<WSAPOLLFD> fds;
    for (const SocketHandle h : handles)
        fds.push_back({Sock(h), POLLRDNORM, 0});
    readable.assign(handles.size(), false);
    // Unlike the POSIX wait, there is no retry loop; a timeoutMs of -1 waits for ever and 0
    // returns at once.
    const int ready = WSAPoll(fds.data(), ULONG(fds.size()), timeoutMs);
    for (size_t i = 0; i < fds.size(); ++i)
        readable[i] = ready > 0 && fds[i].revents != 0;
    return ready != SOCKET_ERROR;
}

std::string LastSocketError() {
    const int code = WSAGetLastError();
    char text[256] = {};
    // FormatMessageA fills text with the system's message for the code in the default language;
    // when it finds none, the code itself is returned in words.
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       DWORD(code), 0, text, sizeof text, nullptr) == 0)
        return "socket error " + std::to_string(code);
    std::string message = text;
    // System messages end in a line break, which is cut so the text stays on one line.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return message;
}
