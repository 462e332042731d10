// The FT1.2/CAN adapter as the computer meets it on a serial line.
#pragma once

#include "sim_device.h"

namespace sim {

// A 36-byte configuration block (its bytes adding up to 0, 02h E0h at 32 and 33) resets the
// adapter: it answers 40h 0Ah 0Dh, the kind without a carrier line to check (a
// pseudo-terminal has none), and takes its network number from byte 0. After that every
// 13-byte message to a module of the bus (read parameter 02h, set access level 05h, read
// element 08h) is answered with a 13-byte message carrying the module's data; requests to
// missing modules, refused ones and messages before a reset get no answer. With an "adapter"
// in the configuration, messages naming that adapter's network number in byte 5 are served
// too (an Ethernet controller's CAN adapter), and a message to the adapter's own number reads
// its type and capability word; the answer's byte 0 is the request's byte 5.
class SimCanAdapter {
  public:
    explicit SimCanAdapter(SimDevice& device) : device_(device) {}

    // Bytes from the computer; returns the bytes to send back.
    Bytes Feed(const uint8_t* bytes, size_t count);
    // The network number taken from the last configuration block (-1 before one came).
    int AdapterNo() const { return adapterNo_; }
    // Serves messages as adapter `adapterNo` without waiting for a configuration block.
    void Configure(int adapterNo) { adapterNo_ = adapterNo; }

  private:
    Bytes Message(const Bytes& request);
    SimDevice& device_;
    Bytes buffer_;
    int adapterNo_ = -1;
};

}  // namespace sim
