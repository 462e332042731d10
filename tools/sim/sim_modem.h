// A Hayes or GSM modem in front of the simulated modules, as the computer meets it on a line.
#pragma once

#include <string>
#include <vector>

#include "sim_device.h"

namespace sim {

// Command mode: every command line (ended by CR) is answered — ATE0 and ATE1 (echo off and
// on), AT V1 +CSQ, AT +CPIN?, AT +CPIN=<pin>, AT +CREG ?, ATD… with the configured dial
// result, a refused command with ERROR, every other AT command with OK. With echo on, every
// byte received in command mode is sent back before the answer. After CONNECT the line carries
// FT1.2 frames to the modules until "+++" comes on its own, which returns to command mode (OK); ATH
// then hangs up.
class SimModem {
  public:
    // The modem's settings are the "modem" object of the device's configuration.
    explicit SimModem(SimDevice& device)
        : device_(device), config_(device.Config().modem), echo_(config_.echo) {}

    // Bytes from the computer; returns the bytes to send back.
    Bytes Feed(const uint8_t* bytes, size_t count);
    bool Connected() const { return connected_; }
    // Every command line received, as it came.
    const std::vector<std::string>& Commands() const { return commands_; }

  private:
    std::string Command(const std::string& line);
    std::string Result(int number, const char* word) const;

    SimDevice& device_;
    SimModemConfig config_;
    RequestFramer framer_;
    std::string line_;
    bool echo_;
    bool connected_ = false;
    bool pinEntered_ = false;
    int registrationQueries_ = 0;
    std::vector<std::string> commands_;
};

}  // namespace sim
