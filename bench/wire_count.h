// Requests and bytes crossing the simulator's line, counted from its trace, and the waits the
// serial transport makes per request; shared by the benchmarks that read from velorm-sim.
#pragma once

#include <atomic>
#include <string>

#include "sim_server.h"

// Before every serial request the input is drained: a 2 ms pause and a 10 ms read that finds
// nothing.
inline constexpr double kSerialWaitPerRequestMs = 12;

struct WireCount {
    std::atomic<long long> requests{0}, sent{0}, received{0};
};

// Counts every request the simulator receives and the bytes each way into count (the trace
// lines are "RX " or "TX " and the bytes as two hex digits and a blank each).
inline void CountWire(sim::SimServer& server, WireCount& count) {
    server.SetTrace([&count](const std::string& line) {
        const long long bytes = static_cast<long long>((line.size() - 2) / 3);
        if (line.rfind("RX", 0) == 0) {
            ++count.requests;
            count.sent += bytes;
        } else {
            count.received += bytes;
        }
    });
}
