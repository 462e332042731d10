// velorm-sim: simulated metering controllers over UDP, TCP or a pseudo-terminal.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/program_info.h"
#include "sim_server.h"

namespace {
// Printed verbatim by --help.
const char kHelp[] = R"(velorm-sim - simulated metering controllers for tests and demos

Usage: velorm-sim --config FILE CARRIER... [--trace FILE]
CARRIER: --udp PORT, --tcp PORT, --pty, --can-pty, --can-udp PORT or --modem-pty

Options:
  --config FILE   JSON description of the adapter, the modules and the faults
                  (see docs/simulator.md for every key and a sample)
  --udp PORT      answer requests arriving as UDP datagrams on 127.0.0.1:PORT; a port
                  in use is refused; 0 picks a free port, printed as "udp: 127.0.0.1:N"
  --tcp PORT      accept one TCP client at a time on 127.0.0.1:PORT (0: a free port)
  --pty           open a pseudo-terminal and print its slave path ("pty: /dev/pts/N");
                  point a COMn at it in the section [Ports] of the settings file
  --can-pty       a pseudo-terminal with an FT1.2/CAN adapter in front of the modules:
                  it takes the 36-byte configuration block, answers 40 0A 0D and then
                  serves 13-byte adapter messages ("can-pty: /dev/pts/N")
  --can-udp PORT  13-byte adapter messages as UDP datagrams (adapter number 0, and the
                  number of the configuration's "adapter" when there is one)
  --modem-pty     a pseudo-terminal with a Hayes or GSM modem in front of the modules
                  (the "modem" object of the configuration: numeric, pin,
                  unregistered, dial, echo, refuse: commands answered ERROR); FT1.2
                  frames after CONNECT ("modem-pty: /dev/pts/N")
  --trace FILE    write every request (RX) and answer (TX) frame to FILE
  --help          this text
  --version       the program's version

Any number of carriers may be given (port 0 picks a free port, which is printed).
Modules answer the direct requests (read parameter 01h, read elements 15h, access
level 17h, with the extended network number FEh), the adapter forms (11h, 14h, 19h),
the adapter command prefix 28h and wrapped frames 27h 14h.
Faults (the "faults" object): drop_every N, corrupt_every N (wrong checksum),
noise N (bytes before every answer), delay_ms N, pace_baud N (answers sent at N baud,
10 bits a byte); per module "nak": parameters answered with E5h.
The program runs until interrupted (Ctrl+C, SIGTERM) and then prints its counters.
)";

// volatile std::sig_atomic_t is the type a signal handler may safely write and main may read;
// OnSignal does nothing but set it.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    std::string configPath, tracePath;
    std::vector<std::pair<sim::Carrier, int>> carriers;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value matches only when another argument follows. For example,
        // "--udp" as the last argument falls through to the unknown-option branch and exits with
        // 2.
        const bool hasValue = i + 1 < argc;
        // --help and --version exit at once with 0, even if earlier options were invalid in
        // combination, and any options after them are not read.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("%s\n", ProgramVersion().c_str());
            return 0;
        } else if (arg == "--config" && hasValue) {
            configPath = argv[++i];
        } else if (arg == "--trace" && hasValue) {
            tracePath = argv[++i];
        } else if (arg == "--udp" && hasValue) {
            // atoi turns a non-numeric port into 0, which the server treats as a request for a
            // free port.
            carriers.emplace_back(sim::Carrier::Udp, std::atoi(argv[++i]));
        } else if (arg == "--tcp" && hasValue) {
            carriers.emplace_back(sim::Carrier::Tcp, std::atoi(argv[++i]));
        } else if (arg == "--pty") {
            carriers.emplace_back(sim::Carrier::Pty, 0);
        } else if (arg == "--can-udp" && hasValue) {
            carriers.emplace_back(sim::Carrier::CanUdp, std::atoi(argv[++i]));
        } else if (arg == "--modem-pty") {
            carriers.emplace_back(sim::Carrier::ModemPty, 0);
        } else if (arg == "--can-pty") {
            carriers.emplace_back(sim::Carrier::CanPty, 0);
        } else {
            std::fprintf(stderr, "velorm-sim: unknown or incomplete option %s (see --help)\n",
                         arg.c_str());
            return 2;
        }
    }
    // Exit code 2 is for usage errors; 1 is for a configuration that fails to load or a server
    // that fails to start.
    if (configPath.empty() || carriers.empty()) {
        std::fputs("velorm-sim: --config and at least one carrier are needed (see --help)\n",
                   stderr);
        return 2;
    }
    sim::SimConfig config;
    try {
        config = sim::LoadSimConfig(configPath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velorm-sim: %s\n", e.what());
        return 1;
    }
    // One trace file is shared by every server. The mutex keeps lines from different servers from
    // interleaving, and each line is flushed so the file stays current until the process is
    // stopped.
    std::ofstream trace;
    std::mutex traceLock;
    if (!tracePath.empty())
        trace.open(tracePath);
    std::vector<std::unique_ptr<sim::SimServer>> servers;
    for (const auto& [carrier, port] : carriers) {
        auto server = std::make_unique<sim::SimServer>(config, carrier, port);
        if (trace.is_open()) {
            // The lambda holds references to trace and traceLock. servers is declared after both,
            // so it is destroyed first, and the servers are also stopped before main returns.
            server->SetTrace([&trace, &traceLock](const std::string& line) {
                std::lock_guard<std::mutex> hold(traceLock);
                trace << line << '\n' << std::flush;
            });
        }
        // On a start failure, the servers already started are destroyed by their unique_ptr owners
        // when main returns.
        if (!server->Start()) {
            std::fprintf(stderr, "velorm-sim: %s\n", server->Error().c_str());
            return 1;
        }
        // Pseudo-terminal carriers report their slave path; the others report the port read back
        // after Start, so a requested port 0 prints as the port actually picked.
        if (server->OnPty())
            std::printf("%s: %s\n", sim::CarrierName(carrier), server->SlavePath().c_str());
        else
            std::printf("%s: 127.0.0.1:%d\n", sim::CarrierName(carrier), server->Port());
        servers.push_back(std::move(server));
    }
    // Flushes the printed addresses before blocking, because stdout is fully buffered when piped
    // and a parent process reading it would otherwise wait.
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // pause returns after any handled signal; the loop checks the flag again, so only SIGINT or
    // SIGTERM ends it.
    while (g_stop == 0)
        pause();
    // Each server is stopped before its counters are read, and the counters of all carriers are
    // summed. The "ignored" count is printed as "unanswered".
    sim::SimCounters total;
    for (auto& server : servers) {
        server->Stop();
        const sim::SimCounters c = server->Counters();
        total.requests += c.requests;
        total.answers += c.answers;
        total.dropped += c.dropped;
        total.corrupted += c.corrupted;
        total.ignored += c.ignored;
    }
    std::printf("requests %lld, answers %lld, dropped %lld, corrupted %lld, unanswered %lld\n",
                total.requests, total.answers, total.dropped, total.corrupted, total.ignored);
    return 0;
}
