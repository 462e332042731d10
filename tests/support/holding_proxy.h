// A UDP or TCP relay on 127.0.0.1 between a client and a server that can hold the server's
// answers back, so a test can make an answer arrive after the client stopped waiting for it.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net_socket.h"

class HoldingProxy {
  public:
    // Listens on a free port of 127.0.0.1 and relays to serverPort there (one TCP client).
    HoldingProxy(bool tcp, int serverPort);
    ~HoldingProxy();
    HoldingProxy(const HoldingProxy&) = delete;
    HoldingProxy& operator=(const HoldingProxy&) = delete;

    // The port the client connects to.
    int Port() const { return port_; }
    // From now on the server's answers are kept instead of passed on.
    void Hold();
    // Passes on what was kept and stops holding; returns the number of bytes passed on.
    size_t Release();

  private:
    void Run();
    void ToClient(const std::vector<char>& bytes);

    bool tcp_;
    int port_ = 0;
    SocketHandle listen_ = kNoSocket;  // TCP: the listening socket; UDP: the one the client uses
    SocketHandle client_ = kNoSocket;  // TCP: the accepted client
    SocketHandle server_ = kNoSocket;  // connected to the server
    SocketWaker waker_;
    std::mutex mutex_;
    bool holding_ = false;
    std::vector<std::vector<char>> held_;  // datagrams or stream pieces, in order
    SocketPeer clientAddress_;             // UDP: where the client's datagrams came from
    std::thread thread_;
};
