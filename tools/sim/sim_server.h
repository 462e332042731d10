// Carrying the simulated devices over UDP, TCP, a pseudo-terminal or an in-process line.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "comm/serial/fake_serial_port.h"
#include "platform/net_socket.h"
#include "sim_can.h"
#include "sim_device.h"
#include "sim_modem.h"

namespace sim {

// Udp, Tcp and Pty carry FT1.2 frames; CanPty and CanUdp put the CAN adapter in front of the
// modules (13-byte messages), ModemPty a modem (AT commands, then frames after CONNECT).
enum class Carrier { Udp, Tcp, Pty, CanPty, CanUdp, ModemPty };
// The carrier's name as the program prints it: "udp", "tcp", "pty", "can-pty", "can-udp".
const char* CarrierName(Carrier carrier);

// Serves one carrier on its own thread until Stop(); the device is used only there.
class SimServer {
  public:
    SimServer(SimConfig config, Carrier carrier, int port = 0);
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Binds or opens; false with Error() set when that fails.
    bool Start();
    void Stop();
    // The UDP or TCP port bound (useful with port 0) and the pseudo-terminal's slave path.
    int Port() const { return port_; }
    const std::string& SlavePath() const { return slave_; }
    bool OnPty() const {
        return carrier_ == Carrier::Pty || carrier_ == Carrier::CanPty ||
               carrier_ == Carrier::ModemPty;
    }
    // The modem of the ModemPty carrier (its commands, for tests); valid after Stop().
    const SimModem& Modem() const { return modem_; }
    const std::string& Error() const { return error_; }
    // Valid after Stop().
    SimCounters Counters() const;
    void SetTrace(std::function<void(const std::string&)> trace);

  private:
    bool OnUdp() const { return carrier_ == Carrier::Udp || carrier_ == Carrier::CanUdp; }
    void Run();
    // Sends an answer: to a datagram's sender, or down the stream (pseudo-terminal or client).
    void Send(SocketHandle stream, const Bytes& bytes, const SocketPeer* to = nullptr);
    void WriteStream(SocketHandle stream, const uint8_t* bytes, size_t count);
    SimDevice device_;
    SimCanAdapter can_{device_};
    SimModem modem_{device_};
    Carrier carrier_;
    int port_;
    SocketHandle fd_ = kNoSocket;  // the UDP or listening TCP socket, or the pty's master end
    int slaveFd_ = -1;
    std::unique_ptr<SocketWaker> waker_;
    std::string slave_;
    std::string error_;
    std::thread thread_;
};

// A line whose far end is the simulated device, answering at once: the port end is for
// T_Comport, its clock moves only while the exchange waits.
class SimLine {
  public:
    explicit SimLine(SimConfig config);
    std::unique_ptr<SerialPort> TakePort();
    LineClock& Clock() { return *pair_.clock; }
    SimDevice& Device() { return device_; }

  private:
    SimDevice device_;
    FakeSerialPair pair_;
    RequestFramer framer_;
};

}  // namespace sim
