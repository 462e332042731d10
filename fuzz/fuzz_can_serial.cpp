// Fuzz target: the CAN adapter on its serial line. The first byte sets the adapter's modem
// lines (the carrier the line checks); the rest are the adapter's answers (line_answers.h).
// The line opens (configuration block, reset and its answer, the carrier) and a parameter is
// read, on an in-process line whose clock moves with every wait.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "comm/link/custom_link.h"
#include "comm/transport/can_bus.h"
#include "line_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    FakeSerialPair pair = MakeFakeSerialPair();
    pair.b->SetDtr((data[0] & 1) != 0);
    pair.b->SetRts((data[0] & 2) != 0);
    LineAnswers answers(pair, data + 1, size - 1);
    TCANbusLink link;
    link.COM = 1;
    link.Timeout = 1;
    link.Repeats = 1 + (data[0] >> 2 & 1);
    T_CanBus can(
        link, [&pair](int) { return std::move(pair.a); }, *pair.clock);
    can.CanAdapterNo = data[0] >> 3;
    std::string portText;
    if (can.OpenLine(portText) == 0) {
        Bytes answer;
        can.ReadParameter(0xF001, 0, -1, true, false, answer, 5, 5, true);
    }
    return 0;
}
