// Building CAN adapter messages from request payloads and checking the answers.
#include "comm/exchange/can_message.h"

#include <algorithm>

#include "comm/exchange/error_text.h"

namespace {
// Arguments start at byte 7, so at most six fit in a 13-byte message.
constexpr size_t kFirstArgument = 7;
// Bits 5 and 6 of byte 1 are the part of the packet byte that answers must echo.
constexpr uint8_t kPacketBits = 0x60;
// Commands of the adapter-form payloads: read a module's parameter, pass a request on.
constexpr uint8_t kAdapterReadParameter = 0x11;
constexpr uint8_t kAdapterPassOn = 0x14;

// The adapter command of a direct request command.
int CanCommand(uint8_t command) {
    // Only the direct read-parameter, read-element and set-access-level commands have a CAN form.
    // Any other command maps to -1 and is refused.
    switch (command) {
        case 0x01:
            return kCanReadParameter;
        case 0x15:
            return kCanReadElement;
        case 0x17:
            return kCanSetAccessLevel;
        default:
            return -1;
    }
}
}  // namespace

int BuildCanMessage(std::span<const uint8_t> payload, int receiver, int adapterNo,
                    CanMessage& message) {
    message.fill(0);
    if (payload.size() < 2)
        return kNotForThisLink;
    // Module, adapter, adapter command and arguments by the form of the payload.
    int module = receiver;
    int adapter = adapterNo;
    int command = CanCommand(payload[1]);
    std::span<const uint8_t> args = payload.subspan(2);
    // In the adapter forms the module comes from the payload, and receiver becomes the adapter
    // that passes the request on.
    if (payload[1] == kAdapterReadParameter && payload.size() >= 3) {
        module = payload[2];
        adapter = receiver;
        command = kCanReadParameter;
        args = payload.subspan(3);
    } else if (payload[1] == kAdapterPassOn && payload.size() >= 5) {
        module = payload[3];
        adapter = receiver;
        command =
            payload[4] == kCanSetAccessLevel || payload[4] == kCanReadElement ? payload[4] : -1;
        args = payload.subspan(5);
    }
    if (command < 0)
        return kNotForThisLink;
    // For example, a direct read of one element at an extended address has 4 + 4 argument bytes,
    // which exceeds 6, so it is refused with kTooMuchData.
    if (args.size() > kCanMessageSize - kFirstArgument)
        return kTooMuchData;
    message[0] = static_cast<uint8_t>(module);
    // The count covers the adapter byte, the command byte and the arguments.
    message[4] = static_cast<uint8_t>(2 + args.size());
    message[5] = static_cast<uint8_t>(adapter);
    message[6] = static_cast<uint8_t>(command);
    std::copy(args.begin(), args.end(), message.begin() + kFirstArgument);
    return kOk;
}

int CheckCanAnswer(std::span<const uint8_t> answer, std::span<const uint8_t> request,
                   int expectedLength, Bytes& data) {
    data.clear();
    if (answer.size() < kCanMessageSize)
        return kLengthMismatch;
    if ((answer[1] & kPacketBits) != (request[1] & kPacketBits))
        return kCanPacketMismatch;
    // The answer swaps the roles of the two bytes: byte 0 holds the adapter and byte 5 the module.
    if (answer[0] != request[5] || answer[5] != request[0])
        return kOtherController;
    const int count = answer[4] & 0x0F;
    // The count includes one byte beyond the data, so 4 data bytes arrive with a count of 5.
    if (count < 1 || (expectedLength > 0 && count != expectedLength + 1))
        return kLengthMismatch;
    // The length is capped at six bytes even when the 4-bit count says more.
    const size_t length =
        std::min<size_t>(static_cast<size_t>(count - 1), kCanMessageSize - kFirstArgument);
    data.assign(answer.begin() + kFirstArgument,
                answer.begin() + static_cast<long>(kFirstArgument + length));
    return kOk;
}
