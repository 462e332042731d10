// A relay that can hold a server's answers back, for the transports' late-answer tests.
#include "support/holding_proxy.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "support/loopback_socket.h"

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

}  // namespace

HoldingProxy::HoldingProxy(bool tcp, int serverPort) : tcp_(tcp) {
    const int type = tcp ? SOCK_STREAM : SOCK_DGRAM;
    listenFd_ = BindLoopback(type, port_);
    if (listenFd_ < 0 || (tcp && listen(listenFd_, 1) != 0))
        throw std::runtime_error("proxy: cannot listen");
    serverFd_ = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    const sockaddr_in server = Loopback(serverPort);
    if (serverFd_ < 0 ||
        connect(serverFd_, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0 ||
        pipe(wake_) != 0)
        throw std::runtime_error("proxy: cannot reach the server");
    thread_ = std::thread([this] { Run(); });
}

HoldingProxy::~HoldingProxy() {
    const char stop = 0;
    if (write(wake_[1], &stop, 1) == 1)
        thread_.join();
    else
        thread_.detach();
    for (int fd : {listenFd_, clientFd_, serverFd_, wake_[0], wake_[1]})
        if (fd >= 0)
            close(fd);
}

void HoldingProxy::Hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
}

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
    if (bytes.empty())
        return;
    if (tcp_) {
        if (clientFd_ >= 0)
            send(clientFd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    } else if (!clientAddress_.empty()) {
        sendto(listenFd_, bytes.data(), bytes.size(), 0,
               reinterpret_cast<const sockaddr*>(clientAddress_.data()),
               static_cast<socklen_t>(clientAddress_.size()));
    }
}

void HoldingProxy::Run() {
    char buffer[4096];
    for (;;) {
        const int clientSide = tcp_ && clientFd_ >= 0 ? clientFd_ : listenFd_;
        pollfd fds[3] = {{wake_[0], POLLIN, 0}, {clientSide, POLLIN, 0}, {serverFd_, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0)
            return;
        if (fds[0].revents != 0)
            return;
        if (fds[1].revents != 0) {
            if (tcp_ && clientFd_ < 0) {
                std::lock_guard lock(mutex_);
                clientFd_ = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
                continue;
            }
            sockaddr_storage from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n = recvfrom(clientSide, buffer, sizeof buffer, 0,
                                       reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (n <= 0)
                return;
            if (!tcp_) {
                std::lock_guard lock(mutex_);
                const char* raw = reinterpret_cast<const char*>(&from);
                clientAddress_.assign(raw, raw + fromLength);
            }
            send(serverFd_, buffer, static_cast<size_t>(n), MSG_NOSIGNAL);
        }
        if (fds[2].revents != 0) {
            const ssize_t n = recv(serverFd_, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            std::lock_guard lock(mutex_);
            std::vector<char> bytes(buffer, buffer + n);
            if (holding_)
                held_.push_back(std::move(bytes));
            else
                ToClient(bytes);
        }
    }
}
