// A 15 line multiplexer on an in-process line, with one simulated bus behind each channel.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/fake_serial_port.h"
#include "sim_device.h"

namespace sim {

// The multiplexer watches the computer's modem-control lines: with DTR low it takes a channel
// number bit by bit, most significant first, one bit on every rising RTS (a 1 when the line
// is not held in break); DTR rising ends the number. It then shows its answer on the
// computer's CTS, one bit after every break pulse: the number again when it has that channel,
// else the number's complement. The channel is switched when DTR rises once more. Frames then
// go to the bus of the selected channel; with echo every byte sent comes back first.
class SimWendLine {
  public:
    // channels: the bus behind each channel number.
    SimWendLine(std::map<int, SimConfig> channels, bool echo);
    std::unique_ptr<SerialPort> TakePort();
    LineClock& Clock() { return *pair_.clock; }

    // Every channel number clocked in, as its bits in the order they came ("10100101").
    const std::vector<std::string>& Clocked() const { return clocked_; }
    // The selected channel (-1 before one was confirmed).
    int Selected() const { return selected_; }
    // Frames that reached each channel's bus.
    long long Requests(int channel) const;
    // Bytes the computer sent on the line, whatever their channel.
    size_t Received() const { return received_; }

  private:
    enum class Phase { Idle, ShiftIn, ShiftOut };
    struct Bus {
        std::unique_ptr<SimDevice> device;
        RequestFramer framer;
    };
    void LinesChanged();
    void Serve();

    FakeSerialPair pair_;
    std::map<int, Bus> buses_;
    bool echo_;
    Phase phase_ = Phase::Idle;
    std::string bits_;
    uint8_t reply_ = 0;
    int replyBit_ = 0;
    int latched_ = -1;
    int selected_ = -1;
    bool dtr_ = false, rts_ = false, brk_ = false;
    std::vector<std::string> clocked_;
    size_t received_ = 0;
};

}  // namespace sim
