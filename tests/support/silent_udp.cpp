// A loopback UDP socket that never answers.
#include "support/silent_udp.h"

#include <sys/socket.h>
#include <unistd.h>

#include "support/loopback_socket.h"

SilentUdpSocket::SilentUdpSocket() {
    fd_ = BindLoopback(SOCK_DGRAM, port_);
    if (fd_ < 0)
        port_ = 0;
}

SilentUdpSocket::~SilentUdpSocket() {
    if (fd_ >= 0)
        close(fd_);
}
