// Fuzz target: the modem dialogue. The input is what a GSM or Hayes modem sends back, cut into
// answers at zero bytes; each time the program finds the line empty, the next answer arrives.
// The modem opens (speed search, PIN, registration, dial) and hangs up on the in-process line,
// whose clock moves with every wait, so a dialogue that never ends shows as a time-out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "comm/link/custom_link.h"
#include "comm/transport/modem.h"
#include "platform/fake_serial_port.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    std::vector<std::vector<uint8_t>> answers(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0)
            answers.emplace_back();
        else
            answers.back().push_back(data[i]);
    }
    FakeSerialPair pair = MakeFakeSerialPair();
    FakeSerialPort* modemSide = pair.b.get();
    size_t next = 0;
    pair.a->OnIdle = [&] {
        uint8_t sink[256];
        while (modemSide->Read(sink, sizeof sink, 0) > 0) {
        }
        if (next < answers.size()) {
            const std::vector<uint8_t>& answer = answers[next++];
            modemSide->Write(answer.data(), answer.size(), 0);
        }
    };
    TRS232Link link;
    link.COM = 1;
    link.Timeout = 1;
    link.Repeats = 1;
    // The first byte chooses the kind and the settings the dialogue branches on.
    const bool gsm = (data[0] & 1) != 0;
    std::unique_ptr<T_Hayes> modem;
    auto opener = [&pair](int) { return std::move(pair.a); };
    if (gsm)
        modem = std::make_unique<T_GSM>(link, opener, *pair.clock);
    else
        modem = std::make_unique<T_Hayes>(link, opener, *pair.clock);
    modem->HayesMode = !gsm;
    modem->NumericCodes = (data[0] & 2) != 0;
    modem->ToneDial = (data[0] & 4) != 0;
    modem->Pin = (data[0] & 8) != 0 ? "1234" : "";
    modem->InitCommands = (data[0] & 16) != 0 ? "ATZ\rATX3" : "";
    modem->Phone = "5557777";
    modem->ModemTimeout = 30;
    std::string portText;
    modem->OpenLine(portText);
    return 0;
}
