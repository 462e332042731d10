// T_Wend15: the serial exchange through a 15 line multiplexer, which selects one of its
// channels from a number clocked out on the port's modem-control lines.
#pragma once

#include "comm/transport/comport.h"

// Line kinds of the multiplexer: without and with an echo of every frame sent.
inline constexpr int kLineWendPlain = 9;
inline constexpr int kLineWendEcho = 7;

class T_Wend15 : public T_Comport {
  public:
    T_Wend15(const TRSLink& link, SerialOpener opener, LineClock& clock = SystemLineClock());

    // The multiplexer channel selected before every attempt of every request.
    uint8_t Channel = 0;

    // Clocks c out on RTS (clock), break (data, set for a 0 bit) and DTR (frame), reads it
    // back on CTS clocked by break pulses, and logs ">> c << r" with the status words read.
    // True when the multiplexer confirmed c.
    bool SelectChannel(uint8_t c);

  protected:
    // Line speed and format of the port; then the echo setting (EchoLine 0: an FFh byte tells
    // whether the line returns what is sent). DTR and RTS are left as they are.
    int InitLine(int& writeTimeoutPerByte) override;
    // Reads away waiting bytes and selects Channel: 0, or 36 when not confirmed.
    int DrainInput() override;

  private:
    // 3 ms (4 ms below 2400 baud), then single-byte reads until the line is quiet.
    void Settle();
};
