// Benchmark: reading the demo controller's task queue from velorm-sim over a pseudo-terminal
// with the simulator sending at 115200 baud, as "Установить связь с модулем" reads it. Prints
// requests, bytes each way, elapsed time, the wire time, the waits the serial transport makes
// per request, and elapsed / (wire time + those waits).
#include <chrono>
#include <cstdio>
#include <string>

#include "comm/device/device_link.h"
#include "comm/link/custom_link.h"
#include "comm/queue_read/read_task_queue.h"
#include "demo/demo_world.h"
#include "model/configdb/config_db.h"
#include "model/queue/task_cl.h"
#include "shell/program_state.h"
#include "sim_server.h"
#include "support/temp_dir.h"
#include "wire_count.h"

namespace {
// The same rate sets the simulator's pacing, the link speed and the wire-time estimate.
constexpr int kBaud = 115200;
}  // namespace

int main() {
    TempDir dir;
    DemoWorld world;
    std::string error;
    // Fills world with the demo's paths, among them the simulator configuration and the database
    // zip used below.
    if (!WriteDemoWorld(dir.Path() + "/demo", "", world, error)) {
        std::fprintf(stderr, "demo world: %s\n", error.c_str());
        return 1;
    }
    sim::SimConfig config = sim::LoadSimConfig(world.simConfig);
    // Only the simulator's answers are paced.
    config.faults.paceBaud = kBaud;
    sim::SimServer server(config, sim::Carrier::Pty);
    WireCount wire;
    // Attached before Start so every byte is counted.
    CountWire(server, wire);
    if (!server.Start()) {
        std::fprintf(stderr, "velorm-sim: %s\n", server.Error().c_str());
        return 1;
    }
    // The configuration database is opened from the demo's zip before the queue object is built
    // from the same zip.
    ConfigDb().OpenPath(world.dbZip);
    TSpisAlg library;
    // The queue takes the first simulated module's type, narrowed to 16 bits.
    Task_CL queue(static_cast<uint16_t>(config.modules[0].type), world.dbZip, "", "", "", &library,
                  false);
    TRS232Link link;
    link.COM = 9;
    link.Speed = kBaud;
    link.Timeout = 2;
    link.Repeats = 1;
    std::string message;
    // COM 9 is mapped to the pseudo-terminal's slave path, matching link.COM.
    if (!Connect(link, -1, message, -1, nullptr, nullptr, {{9, server.SlavePath()}})) {
        std::fprintf(stderr, "connect: %s\n", message.c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    // Only this read is timed; connecting is left out. The first module's network number addresses
    // it.
    const bool read =
        ReadTaskQueue(queue, message, config.modules[0].net, -1, 1, nullptr, nullptr, "", "");
    const double elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Disconnect();
    server.Stop();
    if (!read) {
        std::fprintf(stderr, "reading: %s\n", message.c_str());
        return 1;
    }
    int tasks = 0;
    for (const auto& task : queue.Tasks())
        tasks += task->Enabled() ? 1 : 0;
    const long long requests = wire.requests, sent = wire.sent, received = wire.received;
    // Ten bits per byte on the line: start, 8 data and stop.
    const double wireMs = static_cast<double>(sent + received) * 10.0 * 1000 / kBaud;
    const double waitsMs = static_cast<double>(requests) * kSerialWaitPerRequestMs;
    std::printf("task queue of the demo controller over a pseudo-terminal at 115200 baud\n");
    std::printf("  tasks read %d, requests %lld, bytes sent %lld, received %lld\n", tasks, requests,
                sent, received);
    std::printf("  elapsed %.1f ms (%.2f ms a request)\n", elapsedMs,
                elapsedMs / static_cast<double>(requests));
    std::printf("  wire time %.1f ms, prescribed waits %.1f ms (%.0f ms a request)\n", wireMs,
                waitsMs, kSerialWaitPerRequestMs);
    // The ratio is printed against the target of 1.10; the exit code does not depend on it.
    std::printf("  ratio elapsed / (wire + waits) = %.3f (target 1.10 at most)\n",
                elapsedMs / (wireMs + waitsMs));
    return 0;
}
