// A loopback UDP socket that never answers.
#include "support/silent_udp.h"

SilentUdpSocket::SilentUdpSocket() {
    socket_ = BindLoopbackSocket(SocketType::Datagram, port_);
    if (socket_ == kNoSocket)
        port_ = 0;
}

SilentUdpSocket::~SilentUdpSocket() {
    CloseSocket(socket_);
}
