// T_CanBus: the exchange with controllers on a CAN bus through an FT1.2/CAN adapter on a COM
// port (13-byte adapter messages, a configuration block at reset, the adapter's carrier).
#pragma once

#include <array>

#include "comm/exchange/can_message.h"
#include "comm/transport/comport.h"

inline constexpr size_t kCanInitBlockSize = 36;
using CanInitBlock = std::array<uint8_t, kCanInitBlockSize>;

// The CAN bit-rate code of a link speed in kbit/s: 300 → 41h, 150 → 43h, 100 → 45h,
// 50 → 4Bh, 20 → 5Dh, any other speed 41h.
uint8_t CanBitRateCode(int speedKbit);

// The adapter's configuration block: the adapter number at bytes 0, 4, …, 20, the two filter
// bytes 24 and 28 (FFh when keepFilters is 0), 02h E0h and the bit-rate code at 32–34, and at
// 35 the byte that makes all 36 add up to 0 modulo 256.
CanInitBlock BuildCanInitBlock(int adapterNo, int speedKbit, int keepFilters);

class T_CanBus : public T_Comport {
  public:
    // CanAdapterNo is the link's NNum, the CAN bit rate its Speed in kbit/s; the serial line
    // itself always runs at 115200 baud with CTS flow control.
    T_CanBus(const TRSLink& link, SerialOpener opener, LineClock& clock = SystemLineClock());

    CanInitBlock InitBlock{};
    int KeepFilters = 0;
    // The adapter answered its reset as the kind whose carrier line must be checked.
    bool CarrierCheck = false;

    // Pulses DTR, sends InitBlock and checks the 3-byte answer: 0, or 8 (block not written),
    // 20 (no answer), 17 (short answer), 24 (wrong answer).
    int ResetAdapter();
    // With CarrierCheck, waits for the carrier (DCD) and raises RTS, resetting the adapter
    // when the carrier is missing (two passes at most).
    int EnsureCarrier();

  protected:
    int InitLine(int& writeTimeoutPerByte) override;
    int Transact(int expectedLength, int address, const Bytes& payload, Bytes& answer,
                 int route) override;
    int ReadRaw(uint8_t* buffer, int count, bool plain) override;
    int WriteRaw(const uint8_t* buffer, int count) override;

  private:
    // Up to 13 bytes, one at a time, until the deadline; logged as one "<< " line.
    Bytes ReceiveMessage(double deadlineMs);
};
