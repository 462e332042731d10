// A UDP socket on the loopback address that takes requests and never answers.
#pragma once

#include "platform/net_socket.h"

class SilentUdpSocket {
  public:
    SilentUdpSocket();
    ~SilentUdpSocket();
    SilentUdpSocket(const SilentUdpSocket&) = delete;
    SilentUdpSocket& operator=(const SilentUdpSocket&) = delete;
    // The bound port; 0 when the socket could not be made.
    int Port() const { return port_; }

  private:
    SocketHandle socket_ = kNoSocket;
    int port_ = 0;
};
