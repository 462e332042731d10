// The simulated CAN adapter: configuration block, reset answer and 13-byte messages.
#include "sim_can.h"

#include <algorithm>
#include <numeric>

namespace sim {

namespace {
constexpr size_t kBlockSize = 36;
constexpr size_t kMessageSize = 13;
constexpr size_t kFirstArgument = 7;

bool IsConfigurationBlock(const Bytes& b) {
    const unsigned sum = std::accumulate(b.begin(), b.begin() + kBlockSize, 0u);
    return (sum & 0xFF) == 0 && b[32] == 0x02 && b[33] == 0xE0;
}

// The direct request command of an adapter command.
int DirectCommand(uint8_t canCommand) {
    switch (canCommand) {
        case 0x02:
            return 0x01;
        case 0x05:
            return 0x17;
        case 0x08:
            return 0x15;
        default:
            return -1;
    }
}
}  // namespace

Bytes SimCanAdapter::Feed(const uint8_t* bytes, size_t count) {
    buffer_.insert(buffer_.end(), bytes, bytes + count);
    Bytes out;
    for (;;) {
        // A configuration block starts with the adapter number and a zero, a message with the
        // module number and a packet byte that is never zero.
        const bool block = buffer_.size() >= 2 && buffer_[1] == 0;
        const size_t size = block ? kBlockSize : kMessageSize;
        if (buffer_.size() < size)
            break;
        const Bytes piece(buffer_.begin(), buffer_.begin() + static_cast<long>(size));
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<long>(size));
        if (block) {
            if (IsConfigurationBlock(piece)) {
                adapterNo_ = piece[0];
                out.insert(out.end(), {0x40, 0x0A, 0x0D});
            } else {
                buffer_.clear();  // a damaged block: wait for the next reset
            }
            continue;
        }
        const Bytes answer = Message(piece);
        out.insert(out.end(), answer.begin(), answer.end());
    }
    return out;
}

Bytes SimCanAdapter::Message(const Bytes& request) {
    // Messages for this adapter, or for the configured adapter behind it (an Ethernet
    // controller's CAN adapter, addressed by its own network number).
    const auto& configured = device_.Config().adapter;
    const bool ours = request[5] == adapterNo_ || (configured && request[5] == configured->net);
    if (adapterNo_ < 0 || !ours)
        return {};
    const int command = DirectCommand(request[6]);
    const size_t meaningful = std::min<size_t>(request[4], kMessageSize - 5);
    if (command < 0 || meaningful < 2)
        return {};
    const Bytes args(request.begin() + kFirstArgument,
                     request.begin() + static_cast<long>(5 + meaningful));
    if (device_.OnTrace)
        device_.OnTrace(SimTraceLine("RX", request));
    const auto data = device_.ModuleData(request[0], static_cast<uint8_t>(command), args);
    if (!data || data->size() > kMessageSize - kFirstArgument)
        return {};
    Bytes answer(kMessageSize, 0);
    answer[0] = request[5];
    answer[1] = request[1];
    answer[4] = static_cast<uint8_t>(data->size() + 1);
    answer[5] = request[0];
    answer[6] = request[6];
    std::copy(data->begin(), data->end(), answer.begin() + kFirstArgument);
    if (device_.OnTrace)
        device_.OnTrace(SimTraceLine("TX", answer));
    return answer;
}

}  // namespace sim
