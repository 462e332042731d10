// A simulator on one carrier (UDP, TCP or a pseudo-terminal) and the program's link to it,
// shared by the integration tests that drive the device operations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "comm/device/device_link.h"
#include "comm/link/custom_link.h"
#include "sim_pty.h"
#include "sim_server.h"
#include "support/temp_dir.h"

inline constexpr int kRepeats = 2;

// The carriers the parameterised tests run over: UDP, TCP and, where the system has them, a
// pseudo-terminal.
std::vector<sim::Carrier> TestCarriers();

// Skips a test of a serial line over a pseudo-terminal where the system has none (Windows).
#define SKIP_WITHOUT_PSEUDO_TERMINALS() \
    if (!sim::PtyAvailable())           \
    GTEST_SKIP() << "this system has no pseudo-terminals to carry a serial line"

// Disconnects and stops the simulator when it goes out of scope.
class SimLink {
  public:
    SimLink(sim::Carrier carrier, sim::SimConfig config);
    ~SimLink();
    SimLink(const SimLink&) = delete;
    SimLink& operator=(const SimLink&) = delete;

    bool Started() const { return ok_; }
    TCustomLink& Link() { return *link_; }
    sim::SimServer& Server() { return server_; }
    bool Open(int adapter, std::string& message, ProgressCallback progress = nullptr,
              LogCallback log = nullptr);

  private:
    sim::SimServer server_;
    bool ok_ = false;
    TempDir dir_;
    ComPortMap ports_;
    TRS232Link serial_;
    std::unique_ptr<TIPLink> ip_;
    TCustomLink* link_ = nullptr;
};

// "Udp", "Tcp" or "PseudoTerminal" for the names of parameterised tests.
std::string CarrierName(const ::testing::TestParamInfo<sim::Carrier>& info);
