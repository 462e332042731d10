// The program's link through velorm-sim's CAN adapter: over a pseudo-terminal (reset with the
// configuration block, then 13-byte messages) and over UDP (messages only).
#include <gtest/gtest.h>

#include <cmath>

#include "comm/device/device_link.h"
#include "comm/device/find_module.h"
#include "comm/device/module_reads.h"
#include "comm/link/custom_link.h"
#include "integration/sim_link.h"
#include "sim_server.h"

namespace {
const char kConfig[] = R"({
  "modules": [
    {"net": 5, "type": "07A1", "factory": "1234", "caps": "0004",
     "clock": {"time": "2024-03-15 10:30:00", "frozen": true},
     "archives": [{"number": "0300", "kind": "hourly", "depth": 1488, "a": 0.5, "b": 1}]}
  ]})";

// What a module behind the adapter gives: found by its type, its clock, and hourly records
// read one element a message.
void ExpectModuleReads() {
    std::string message;
    FoundModule found;
    ASSERT_EQ(FindModule(5, 0, false, nullptr, -1, nullptr, nullptr, found), kOk);
    EXPECT_EQ(found.typeCode, 0x07A1);
    EXPECT_EQ(found.factoryNo, 0x1234);
    TDateTime clock = 0;
    double difference = 0;
    ASSERT_EQ(ReadModuleClock(5, clock, difference, -1, message), kOk) << message;
    EXPECT_NEAR(clock, EncodeDate(2024, 3, 15) + EncodeTime(10, 30, 0, 0), 1e-6);
    std::vector<double> values;
    TBase_Obmen& x = *Device().Exchange;
    ASSERT_EQ(x.ReadRange(0x300, 1488, 0, 100, 103, -1, 5, 5, true, values), kOk);
    ASSERT_EQ(values.size(), 4u);
    // Consecutive hours of a·n + b with a = 0.5.
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_DOUBLE_EQ(values[i] - values[i - 1], 0.5);
}

TEST(CanSim, ReadsThroughTheAdapterOnAPseudoTerminal) {
    SKIP_WITHOUT_PSEUDO_TERMINALS();
    sim::SimServer server(sim::ParseSimConfig(kConfig), sim::Carrier::CanPty);
    ASSERT_TRUE(server.Start()) << server.Error();
    TCANbusLink link;
    link.COM = 9;
    link.NNum = 0x21;
    link.Speed = 100;
    link.Timeout = 1;
    link.Repeats = 2;
    std::string message;
    std::vector<std::string> trace;
    const auto log = [&](const std::string& text, int) { trace.push_back(text); };
    // The adapter number given to Connect is dropped: the modules are addressed directly.
    ASSERT_TRUE(Connect(link, 0x21, message, -1, nullptr, log, {{9, server.SlavePath()}}))
        << message;
    EXPECT_TRUE(Device().Direct);
    EXPECT_EQ(CheckAdapter(message), kOk);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), " CAN-BUS   : 40 0A 0D  M");
    ExpectModuleReads();
    Disconnect();
    server.Stop();
}

TEST(CanSim, UdpControllerKindSpeaksTheSameMessages) {
    sim::SimServer server(sim::ParseSimConfig(kConfig), sim::Carrier::CanUdp);
    ASSERT_TRUE(server.Start()) << server.Error();
    TUDPLink link(0);
    link.Protocol = epCANbus;
    link.IP = "127.0.0.1";
    link.Port = server.Port();
    link.Timeout = 1;
    link.Repeats = 2;
    std::string message;
    ASSERT_TRUE(Connect(link, -1, message, -1, nullptr, nullptr)) << message;
    EXPECT_EQ(Device().Exchange->FrameKind, kFrameCan);
    ExpectModuleReads();
    Disconnect();
    server.Stop();
}
}  // namespace
