// A relay that can hold a server's answers back, for the transports' late-answer tests.
#include "support/holding_proxy.h"

#include <stdexcept>

// Binding and the server connection are done first, and the thread is started last, so Run only
// ever sees the sockets already set; any failure throws.
HoldingProxy::HoldingProxy(bool tcp, int serverPort) : tcp_(tcp) {
    const SocketType type = tcp ? SocketType::Stream : SocketType::Datagram;
    listen_ = BindLoopbackSocket(type, port_);
    // A backlog of 1 is enough because the proxy serves a single TCP client.
    if (listen_ == kNoSocket || (tcp && !ListenSocket(listen_, 1)))
        throw std::runtime_error("proxy: cannot listen");
    server_ = ConnectSocket("127.0.0.1", serverPort, type);
    if (server_ == kNoSocket || !waker_.IsOpen())
        throw std::runtime_error("proxy: cannot reach the server");
    thread_ = std::thread([this] { Run(); });
}

// The waker stops Run, and the join happens before the sockets are closed so the thread never uses
// a closed handle.
HoldingProxy::~HoldingProxy() {
    waker_.Wake();
    thread_.join();
    for (SocketHandle* s : {&listen_, &client_, &server_})
        CloseSocket(*s);
}

void HoldingProxy::Hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
}

// Held pieces are sent in arrival order under the mutex, so no new answer from Run can slip in
// between them; the count is their total byte size.
size_t HoldingProxy::Release() {
    std::lock_guard lock(mutex_);
    holding_ = false;
    size_t count = 0;
    for (const std::vector<char>& answer : held_) {
        ToClient(answer);
        count += answer.size();
    }
    held_.clear();
    return count;
}

// Sends to the client; the caller holds the mutex.
void HoldingProxy::ToClient(const std::vector<char>& bytes) {
    // With TCP, bytes are dropped while no client is accepted; with UDP, they are dropped until a
    // client datagram has given an address to answer.
    if (bytes.empty())
        return;
    if (tcp_) {
        if (client_ != kNoSocket)
            SendSocket(client_, bytes.data(), bytes.size());
    } else if (clientAddress_.length > 0) {
        SendSocketTo(listen_, bytes.data(), bytes.size(), clientAddress_);
    }
}

void HoldingProxy::Run() {
    char buffer[4096];
    std::vector<bool> readable;
    for (;;) {
        // Before the TCP client connects, the listening socket is watched for its connection;
        // after that, the client socket. With UDP, it is always listen_.
        const SocketHandle clientSide = tcp_ && client_ != kNoSocket ? client_ : listen_;
        // Index 0 is the waker, 1 the client side and 2 the server; a failed wait or a wake ends
        // the thread.
        if (!WaitReadable({waker_.Handle(), clientSide, server_}, readable, -1) || readable[0])
            return;
        if (readable[1]) {
            if (tcp_ && client_ == kNoSocket) {
                std::lock_guard lock(mutex_);
                // client_ is set under the mutex because ToClient reads it from Release on the
                // test's thread; the loop then waits again on the new socket.
                client_ = AcceptSocket(listen_);
                continue;
            }
            SocketPeer from;
            const long n = ReceiveSocketFrom(clientSide, buffer, sizeof buffer, from);
            // Zero or an error from the client side ends the relay.
            if (n <= 0)
                return;
            if (!tcp_) {
                std::lock_guard lock(mutex_);
                // UDP answers go to the latest sender.
                clientAddress_ = from;
            }
            SendSocket(server_, buffer, static_cast<size_t>(n));
        }
        if (readable[2]) {
            const long n = ReceiveSocket(server_, buffer, sizeof buffer);
            if (n <= 0)
                return;
            std::lock_guard lock(mutex_);
            std::vector<char> bytes(buffer, buffer + n);
            // Held pieces are stored under the same lock that Hold and Release take, so switching
            // the mode never splits one answer.
            if (holding_)
                held_.push_back(std::move(bytes));
            else
                ToClient(bytes);
        }
    }
}
