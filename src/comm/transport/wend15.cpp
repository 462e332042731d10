// T_Wend15: channel selection on the modem-control lines and the echo test.
#include "comm/transport/wend15.h"

#include <cstdio>

#include "comm/exchange/hex_trace.h"

namespace {
constexpr uint8_t kEchoProbe = 0xFF;

std::string Hex2(unsigned value) {
    char text[4];
    // Only the low byte is printed, as two digits. The 4-byte buffer fits them and the terminator.
    std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
    return text;
}
}  // namespace

T_Wend15::T_Wend15(const TRSLink& link, SerialOpener opener, LineClock& clock)
    : T_Comport(link, std::move(opener), clock) {
    // With EchoLine -1 from the start, no probe is sent and the line is treated as echoing. Only a
    // caller setting EchoLine to 0 triggers the FFh test.
    EchoLine = -1;
    LineKind = kLineWendEcho;
}

void T_Wend15::Settle() {
    Clock.Pause(Settings.Speed < 2400 ? 4 : 3);
    SetTimeouts(10, 500);
    ReadAway(10);
}

int T_Wend15::InitLine(int& writeTimeoutPerByte) {
    // The base set-up clears DTR and RTS only on a line of kind 0, which this never is.
    LineKind = kLineWendEcho;
    T_Comport::InitLine(writeTimeoutPerByte);
    if (EchoLine == 0) {
        // The line counts as plain unless the probe returns. Two tries, 100 ms apart, each wait 10
        // ms for the FFh to come back.
        EchoLine = 1;
        Handle->PurgeInput();
        Settle();
        for (int attempt = 0; attempt < 2; ++attempt) {
            Handle->Write(&kEchoProbe, 1, 500);
            uint8_t back = 0;
            if (Handle->Read(&back, 1, 10) == 1 && back == kEchoProbe) {
                EchoLine = -1;
                Clock.Pause(300);
                break;
            }
            Clock.Pause(100);
        }
    }
    // EchoLine 1 (no echo found) selects the plain kind 9. The values 0 and -1 both select the
    // echo kind 7.
    LineKind = EchoLine > 0 ? kLineWendPlain : kLineWendEcho;
    writeTimeoutPerByte = 500;
    return kOk;
}

bool T_Wend15::SelectChannel(uint8_t c) {
    SerialPort& port = *Handle;
    // The byte goes out most significant bit first. Each bit is set on break and then clocked by
    // one RTS pulse; for example, 05h sends five 1-bits of break then 0, 1, 0.
    port.SetRts(false);
    port.SetDtr(false);
    for (uint8_t mask = 0x80; mask != 0; mask >>= 1) {
        port.SetBreak((c & mask) == 0);
        port.SetRts(true);
        port.SetRts(false);
    }
    port.SetBreak(false);
    port.SetDtr(true);
    port.SetRts(true);
    port.SetDtr(false);
    uint8_t r = 0;
    std::string statusText;
    // The reply is sampled 2 ms after each clock, most significant bit first. Each break pulse
    // then advances the multiplexer to the next bit.
    for (uint8_t mask = 0x80; mask != 0; mask >>= 1) {
        Clock.Pause(2);
        const bool cts = port.Cts();
        if (cts)
            r |= mask;
        // The modem status word: clear to send is its bit 10h, carrier detect 80h.
        statusText += Hex2((cts ? 0x10 : 0) | (port.Dcd() ? 0x80 : 0)) + " ";
        port.SetBreak(true);
        port.SetBreak(false);
    }
    port.SetDtr(true);
    Log(">> " + Hex2(c) + " << " + Hex2(r));
    Log(statusText);
    // Only an exact match of all 8 bits confirms the channel.
    return r == c;
}

int T_Wend15::DrainInput() {
    Settle();
    // The channel is selected again on every call. The input is purged after selection, so bytes
    // raised by the clocking are not read as an answer.
    const bool confirmed = SelectChannel(Channel);
    Handle->PurgeInput();
    return confirmed ? kOk : kWendChannelNotConfirmed;
}
