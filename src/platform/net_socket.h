// UDP and TCP sockets of the operating system behind one small set of calls, for the network
// transports, the simulator and the tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using SocketHandle = std::intptr_t;
inline constexpr SocketHandle kNoSocket = -1;

enum class SocketType { Datagram, Stream };

// Where a datagram came from, to answer it with SendSocketTo.
struct SocketPeer {
    std::array<uint8_t, 128> address{};
    int length = 0;
};

// A socket connected to host:port, trying every address the name gives; receiveBuffer > 0
// sets the size of the receive buffer, sendTimeoutMs > 0 the send time-out, which bounds the
// wait for each address's connection too. kNoSocket when none could be connected.
SocketHandle ConnectSocket(const std::string& host, int port, SocketType type,
                           int receiveBuffer = 0, int sendTimeoutMs = 0);
// A socket bound to 127.0.0.1:port (0: a free port, given back in port); kNoSocket on failure.
SocketHandle BindLoopbackSocket(SocketType type, int& port);
bool ListenSocket(SocketHandle socket, int backlog);
// The next connection of a listening socket; kNoSocket on failure.
SocketHandle AcceptSocket(SocketHandle listening);
// Closes the socket (when open) and sets it to kNoSocket.
void CloseSocket(SocketHandle& socket);

// The time a receive or a send waits at most; 0 waits for ever.
void SetReceiveTimeout(SocketHandle socket, int ms);
void SetSendTimeout(SocketHandle socket, int ms);

// Sends the bytes (a whole datagram); the number sent, -1 on an error. A peer that closed the
// connection never stops the program with a signal.
long SendSocket(SocketHandle socket, const void* bytes, size_t count);
long SendSocketTo(SocketHandle socket, const void* bytes, size_t count, const SocketPeer& to);
// Receives within the receive time-out: the number of bytes, 0 when the peer closed the
// stream, -1 on an error or when the time-out passed.
long ReceiveSocket(SocketHandle socket, void* buffer, size_t capacity);
// Receives only what is already waiting: -1 when nothing is.
long ReceiveSocketNow(SocketHandle socket, void* buffer, size_t capacity);
long ReceiveSocketFrom(SocketHandle socket, void* buffer, size_t capacity, SocketPeer& from);

// Waits up to timeoutMs (-1: for ever) until one of the handles can be read or was closed;
// readable tells which. False on an error. On POSIX a handle may be any file descriptor that
// poll takes (the simulator's pseudo-terminal).
bool WaitReadable(const std::vector<SocketHandle>& handles, std::vector<bool>& readable,
                  int timeoutMs);

// The text of the last socket error of this thread.
std::string LastSocketError();

// A loopback UDP socket that a thread waiting in WaitReadable is woken through.
class SocketWaker {
  public:
    SocketWaker();
    ~SocketWaker();
    SocketWaker(const SocketWaker&) = delete;
    SocketWaker& operator=(const SocketWaker&) = delete;

    bool IsOpen() const { return receiver_ != kNoSocket && sender_ != kNoSocket; }
    // The handle to wait on with the others.
    SocketHandle Handle() const { return receiver_; }
    void Wake();

  private:
    SocketHandle receiver_ = kNoSocket;
    SocketHandle sender_ = kNoSocket;
};
