// The program's link through velorm-sim's CAN adapter: over a pseudo-terminal (reset with the
// configuration block, then 13-byte messages) and over UDP (messages only); the module's
// identity alike on every link.
#include <gtest/gtest.h>

#include <cmath>

#include "comm/device/device_link.h"
#include "comm/device/find_module.h"
#include "comm/device/module_reads.h"
#include "comm/link/custom_link.h"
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

// The same controller found over the CAN adapter, over UDP with CAN messages and over UDP with
// FT1.2 frames gives one identity line: its capability word is asked on every link, so the
// series it announces is read and shown on every link.
TEST(CanSim, TheModuleIsIdentifiedAlikeOnEveryLink) {
    const char config[] = R"({"modules": [{"net": 5, "type": "0701", "factory": "1A2B",
                                           "series": "0007"}]})";
    TCANbusLink can;
    can.COM = 9;
    can.NNum = 0x21;
    TUDPLink canUdp(0);
    canUdp.Protocol = epCANbus;
    TUDPLink udp(0);
    const struct {
        const char* name;
        sim::Carrier carrier;
        TCustomLink* link;
    } cases[] = {{"CAN adapter", sim::Carrier::CanPty, &can},
                 {"UDP, CAN messages", sim::Carrier::CanUdp, &canUdp},
                 {"UDP, FT1.2 frames", sim::Carrier::Udp, &udp}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimServer server(sim::ParseSimConfig(config), c.carrier);
        ASSERT_TRUE(server.Start()) << server.Error();
        c.link->Timeout = 1;
        c.link->Repeats = 2;
        if (auto* ip = dynamic_cast<TIPLink*>(c.link)) {
            ip->IP = "127.0.0.1";
            ip->Port = server.Port();
        }
        std::string message;
        ASSERT_TRUE(Connect(*c.link, -1, message, -1, nullptr, nullptr, {{9, server.SlavePath()}}))
            << message;
        std::string line;
        const auto log = [&](const std::string& text, int) { line = text; };
        FoundModule found;
        ASSERT_EQ(FindModule(5, 1, false, nullptr, -1, log, nullptr, found), kOk);
        EXPECT_EQ(line, "Найден модуль 0701  cерия 0007,  заводской номер 1A2B, сетевой номер 05");
        EXPECT_EQ(found.identity, "0007_1A2B");
        Disconnect();
        server.Stop();
    }
}
}  // namespace
