// The program's link through velorm-sim's modem on a pseudo-terminal: PIN, registration, dial,
// archive reads in data mode and the hang-up; a busy line; the masked PIN in the trace; a
// Hayes modem that echoes its commands and refuses one of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "comm/device/device_link.h"
#include "comm/device/module_reads.h"
#include "comm/link/custom_link.h"
#include "sim_server.h"

namespace {
const char kConfig[] = R"({
  "modules": [
    {"net": 5, "type": "07A1", "factory": "1234",
     "clock": {"time": "2024-03-15 10:30:00", "frozen": true},
     "archives": [{"number": "0300", "kind": "hourly", "depth": 1488, "a": 0.5, "b": 1}]}
  ],
  "modem": {"pin": "4711", "unregistered": 1, "dial": "%DIAL%"}})";

sim::SimConfig Config(const std::string& dial) {
    std::string text = kConfig;
    text.replace(text.find("%DIAL%"), 6, dial);
    return sim::ParseSimConfig(text);
}

TGSMLink GsmLink() {
    TGSMLink link;
    link.COM = 6;
    link.Pin = "4711";
    link.PhoneNumb = "0123";
    link.TimeoutModem = 30;
    link.Timeout = 1;
    link.Repeats = 2;
    return link;
}

TEST(ModemSim, GsmReadsArchivesAndHangsUp) {
    sim::SimServer server(Config("CONNECT"), sim::Carrier::ModemPty);
    ASSERT_TRUE(server.Start()) << server.Error();
    std::vector<std::string> trace;
    const auto log = [&](const std::string& text, int) { trace.push_back(text); };
    std::string message;
    ASSERT_TRUE(Connect(GsmLink(), -1, message, -1, nullptr, log, {{6, server.SlavePath()}}))
        << message;
    Bytes data;
    ASSERT_EQ(ReadModuleParam(5, kParamFactoryNo, 2, false, -1, message, data), kOk) << message;
    EXPECT_EQ(data, (Bytes{0x34, 0x12}));
    std::vector<double> values;
    ASSERT_EQ(Device().Exchange->ReadRange(0x300, 1488, 0, 100, 105, -1, 5, 5, true, values), kOk);
    EXPECT_EQ(values.size(), 6u);
    Disconnect();
    server.Stop();
    // The escape took the modem out of data mode (the hang-up command after it may still be
    // on its way when the simulator stops).
    EXPECT_FALSE(server.Modem().Connected());
    EXPECT_NE(std::find(trace.begin(), trace.end(), ">> 2B 2B 2B   (+++)"), trace.end());
    const auto& commands = server.Modem().Commands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), "AT +CPIN=4711"), commands.end());
    for (const std::string& line : trace) {
        EXPECT_EQ(line.find("4711"), std::string::npos) << line;
        EXPECT_EQ(line.find("34 37 31 31"), std::string::npos) << line;
    }
}

// A Hayes modem with word answers and the user's commands ATX3 and AT&F9, the second of which
// it refuses: with its echo on or off the number is dialled and the module read.
TEST(ModemSim, HayesDialsWhateverTheEchoAndARefusedCommand) {
    for (const bool echo : {true, false}) {
        SCOPED_TRACE(echo ? "echo" : "no echo");
        std::string config = kConfig;
        config.replace(config.find(R"("modem": {)"), 10,
                       std::string(R"("modem": {"refuse": ["AT&F9"], "echo": )") +
                           (echo ? "true" : "false") + ", ");
        config.replace(config.find("%DIAL%"), 6, "CONNECT");
        sim::SimServer server(sim::ParseSimConfig(config), sim::Carrier::ModemPty);
        ASSERT_TRUE(server.Start()) << server.Error();
        THayesLink link;
        link.COM = 6;
        link.PhoneNumb = "0123";
        link.ANSWER = true;
        link.ATstroka = "ATX3\rAT&F9";
        link.TimeoutModem = 30;
        link.Timeout = 1;
        link.Repeats = 2;
        std::vector<std::string> trace;
        const auto log = [&](const std::string& text, int) { trace.push_back(text); };
        std::string message;
        ASSERT_TRUE(Connect(link, -1, message, -1, nullptr, log, {{6, server.SlavePath()}}))
            << message;
        Bytes data;
        EXPECT_EQ(ReadModuleParam(5, kParamFactoryNo, 2, false, -1, message, data), kOk) << message;
        EXPECT_EQ(data, (Bytes{0x34, 0x12}));
        Disconnect();
        server.Stop();
        const auto& commands = server.Modem().Commands();
        EXPECT_NE(std::find(commands.begin(), commands.end(), "AT DP 0123"), commands.end());
        EXPECT_NE(std::find(trace.begin(), trace.end(), "ERROR"), trace.end());
    }
}

TEST(ModemSim, BusyLineFailsTheConnection) {
    sim::SimServer server(Config("BUSY"), sim::Carrier::ModemPty);
    ASSERT_TRUE(server.Start()) << server.Error();
    std::string message;
    EXPECT_FALSE(Connect(GsmLink(), -1, message, -1, nullptr, nullptr, {{6, server.SlavePath()}}));
    EXPECT_EQ(Device().ConnectCode, kModemBusy);
    EXPECT_EQ(message, "COM6 \rBUSY");
    Disconnect();
    server.Stop();
}
}  // namespace
