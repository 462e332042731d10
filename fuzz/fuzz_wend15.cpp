// Fuzz target: the serial line through the 15-line multiplexer. The first byte is the channel;
// the next eight bytes are what the multiplexer reads back on CTS, one bit for every change of
// DTR, RTS or break the program makes while it clocks the channel out; the rest are the
// module's answers (line_answers.h). The channel is selected and confirmed and a parameter is
// read, on an in-process line whose clock moves with every wait.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "comm/link/custom_link.h"
#include "comm/transport/wend15.h"
#include "line_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kHead = 9;
    if (size < kHead)
        return 0;
    FakeSerialPair pair = MakeFakeSerialPair();
    FakeSerialPort* multiplexer = pair.b.get();
    size_t bit = 0;
    multiplexer->WatchLines([&] {
        const size_t at = bit++ % 64;
        multiplexer->SetRts((data[1 + at / 8] >> (at % 8) & 1) != 0);
    });
    LineAnswers answers(pair, data + kHead, size - kHead);
    TWend15Link link;
    link.COM = 1;
    link.Timeout = 1;
    link.Repeats = 1;
    T_Wend15 wend(
        link, [&pair](int) { return std::move(pair.a); }, *pair.clock);
    wend.Channel = data[0];
    std::string portText;
    if (wend.OpenLine(portText) == 0) {
        Bytes answer;
        wend.ReadParameter(0xF001, 0, -1, true, false, answer, 5, 5, true);
    }
    return 0;
}
