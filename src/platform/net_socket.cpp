// The socket calls every system shares: the waker built on a loopback datagram socket.
#include "platform/net_socket.h"

SocketWaker::SocketWaker() {
    int port = 0;
    receiver_ = BindLoopbackSocket(SocketType::Datagram, port);
    if (receiver_ != kNoSocket)
        sender_ = ConnectSocket("127.0.0.1", port, SocketType::Datagram);
}

SocketWaker::~SocketWaker() {
    CloseSocket(receiver_);
    CloseSocket(sender_);
}

void SocketWaker::Wake() {
    const char wake = 'w';
    SendSocket(sender_, &wake, 1);
}
