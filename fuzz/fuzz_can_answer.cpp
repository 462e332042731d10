// Fuzz target: the check of a CAN adapter's 13-byte answer against its request. The first four
// bytes choose the adapter, the module, the expected length and the size of the request's
// payload, which follows them; the rest is the answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "comm/exchange/can_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kHeader = 4;
    if (size < kHeader)
        return 0;
    const int adapterNo = data[0];
    const int address = data[1];
    const int expectedLength = data[2] % 16;
    const size_t payloadSize = data[3] % 12;
    if (size < kHeader + payloadSize)
        return 0;
    const std::span<const uint8_t> payload(data + kHeader, payloadSize);
    CanMessage request{};
    if (BuildCanMessage(payload, address, adapterNo, request) != 0)
        return 0;
    const std::span<const uint8_t> answer(data + kHeader + payloadSize,
                                          size - kHeader - payloadSize);
    Bytes received;
    if (CheckCanAnswer(answer, request, expectedLength, received) == 0 &&
        received.size() > answer.size())
        std::abort();
    return 0;
}
