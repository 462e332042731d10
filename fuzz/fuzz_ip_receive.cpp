// Fuzz target: the UDP and TCP receive path, FT1.2 frames and CAN messages. A peer on
// 127.0.0.1 answers each request with the input (over UDP in two datagrams split where the first
// byte says, the second one left for the next request to read away; over TCP as one write, then the
// connection is closed so that an incomplete frame ends at once), and the exchange reads a
// parameter with it.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "comm/link/custom_link.h"
#include "comm/transport/ip_obmen.h"

namespace {

// A socket of 127.0.0.1 on a free port; listening when it is a stream socket.
int BoundSocket(int type, int& port) {
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        (type == SOCK_STREAM && listen(fd, 4) != 0))
        std::abort();
    port = ntohs(address.sin_port);
    return fd;
}

// Answers every request with the current answer until the process ends.
class Peer {
  public:
    explicit Peer(int type) : type_(type), fd_(BoundSocket(type, port_)) {
        std::thread([this] { type_ == SOCK_STREAM ? ServeTcp() : ServeUdp(); }).detach();
    }
    int Port() const { return port_; }
    void SetAnswer(const uint8_t* data, size_t size) {
        std::lock_guard lock(mutex_);
        answer_.assign(data, data + size);
    }

  private:
    std::vector<uint8_t> Answer() {
        std::lock_guard lock(mutex_);
        return answer_;
    }
    void ServeUdp() {
        uint8_t request[1024];
        for (;;) {
            sockaddr_storage from{};
            socklen_t length = sizeof from;
            if (recvfrom(fd_, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&from),
                         &length) < 0)
                continue;
            const std::vector<uint8_t> answer = Answer();
            const size_t split = answer.empty() ? 0 : std::min<size_t>(answer[0], answer.size());
            const auto* to = reinterpret_cast<const sockaddr*>(&from);
            sendto(fd_, answer.data(), split, 0, to, length);
            if (split < answer.size())
                sendto(fd_, answer.data() + split, answer.size() - split, 0, to, length);
        }
    }
    void ServeTcp() {
        uint8_t request[1024];
        for (;;) {
            const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            if (recv(client, request, sizeof request, 0) > 0) {
                const std::vector<uint8_t> answer = Answer();
                send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
            close(client);
        }
    }

    int type_;
    int port_ = 0;
    int fd_;
    std::mutex mutex_;
    std::vector<uint8_t> answer_;
};

TUDPLink LinkTo(int port) {
    TUDPLink link(0);
    link.IP = "127.0.0.1";
    link.Port = port;
    link.Timeout = 1;
    link.Repeats = 1;
    return link;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Peer udpPeer(SOCK_DGRAM), tcpPeer(SOCK_STREAM);
    static T_UdpObmen udp(LinkTo(udpPeer.Port()));
    static const bool udpOpen = [] {
        std::string portText;
        return udp.OpenLine(portText) == 0;
    }();
    if (!udpOpen)
        std::abort();
    udpPeer.SetAnswer(data, size);
    tcpPeer.SetAnswer(data, size);

    // The second byte chooses the frames: numbered, unnumbered, or the CAN messages a UDP link
    // with the CAN protocol exchanges.
    const int frameKinds[] = {kFrameNumbered, kFrameUnnumbered, kFrameCan};
    const int frameKind = frameKinds[size > 1 ? data[1] % 3 : 0];
    Bytes answer;
    udp.FrameKind = frameKind;
    udp.ReadParameter(0xF001, 0, -1, true, false, answer, 5, 5, true);

    T_TCPObmen tcp(LinkTo(tcpPeer.Port()));
    std::string portText;
    if (tcp.OpenLine(portText) == 0) {
        tcp.FrameKind = frameKind;
        tcp.ReadParameter(0xF001, 0, -1, true, false, answer, 5, 5, true);
    }
    return 0;
}
