// The exchange against the simulator's faults (dropped answers, noise, late answers), long
// routed answers over the network, and parameters read as text.
#include <gtest/gtest.h>

#include "comm/device/device_link.h"
#include "comm/device/param_text.h"
#include "comm/link/custom_link.h"
#include "comm/serial/system_port.h"
#include "comm/transport/comport.h"
#include "comm/transport/ip_obmen.h"
#include "integration/sim_link.h"
#include "platform/format_settings.h"
#include "sim_server.h"

namespace {
// Module 5 has a frozen clock and fixed parameters for the text readings below, and module 6 has
// an extended number that is reached through the adapter with network number 32.
const char kConfig[] = R"({
  "adapter": {"net": 32, "type": "0700", "caps": "4000"},
  "modules": [
    {"net": 5, "type": "07A1", "factory": "1234",
     "clock": {"time": "2024-03-15 10:30:05", "frozen": true},
     "params": {"F200": "FFFFFFFF", "F201": "00004641", "F202": "D2E5F1F200",
                "F203": "FEFF", "F204": "01", "F205": "00"},
     "archives": [{"number": "0300", "kind": "hourly", "depth": 1488}]},
    {"net": 6, "ext": 123456, "type": "07A2", "factory": "0042",
     "archives": [{"number": "0300", "kind": "hourly", "depth": 1488}]}
  ]})";

// Every test parses the same text and changes only the faults.
sim::SimConfig Config(const sim::SimFaults& faults = {}) {
    sim::SimConfig config = sim::ParseSimConfig(kConfig);
    config.faults = faults;
    return config;
}

TRS232Link SerialLink(int repeats) {
    TRS232Link link;
    link.COM = 1;
    link.Speed = 115200;
    link.Timeout = 1;
    link.Repeats = repeats;
    return link;
}

// The port sits in a shared holder so that the copyable factory can move it out; the factory
// yields it only on its first call. The comport also gets the line's clock.
std::unique_ptr<T_Comport> OpenOnLine(sim::SimLine& line, const TRSLink& link) {
    auto port = std::make_shared<std::unique_ptr<SerialPort>>(line.TakePort());
    auto x = std::make_unique<T_Comport>(
        link, [port](int) { return std::move(*port); }, line.Clock());
    std::string portText;
    EXPECT_EQ(x->OpenLine(portText), 0);
    return x;
}

std::unique_ptr<T_IpObmen> OpenOnSocket(sim::Carrier carrier, const sim::SimServer& server,
                                        TTCPLink& link, int repeats) {
    // Loopback at the server's port, with one time-out unit and the given number of attempts; the
    // carrier chooses the UDP or the TCP exchange.
    link.IP = "127.0.0.1";
    link.Port = server.Port();
    link.Timeout = 1;
    link.Repeats = repeats;
    std::unique_ptr<T_IpObmen> x;
    if (carrier == sim::Carrier::Udp)
        x = std::make_unique<T_UdpObmen>(link);
    else
        x = std::make_unique<T_TCPObmen>(link);
    std::string portText;
    EXPECT_EQ(x->OpenLine(portText), 0);
    return x;
}

int ReadFactoryNo(TBase_Obmen& x) {
    Bytes data;
    // Reads the 2-byte parameter F001h of module 5. On success the bytes must be 34 12, the
    // factory number "1234" low byte first. The code is returned, so callers can expect kNoAnswer.
    const int code = x.ReadParameter(0xF001, 2, -1, true, false, data, 5, 5, true);
    if (code == 0) {
        EXPECT_EQ(data, (Bytes{0x34, 0x12}));
    }
    return code;
}

TEST(SimFaults, DroppedAnswersAreRepeated) {
    // With two attempts per request, each dropped answer costs one more attempt, so the number of
    // progress calls is 5 plus the drops the device counted.
    sim::SimLine line(Config({.dropEvery = 2}));
    const TRS232Link link = SerialLink(2);
    auto x = OpenOnLine(line, link);
    int attempts = 0;
    x->OnProgress = [&](int) { ++attempts; };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ReadFactoryNo(*x), 0) << i;
    EXPECT_GT(line.Device().Counters().dropped, 0);
    EXPECT_EQ(attempts, 5 + line.Device().Counters().dropped);
    std::vector<double> values;
    // A 120-element range, elements 0 to 119, is read whole even though answers are dropped.
    EXPECT_EQ(x->ReadRange(0x300, 1488, 0, 0, 119, -1, 5, 5, true, values), 0);
    EXPECT_EQ(values.size(), 120u);
}

TEST(SimFaults, DroppedAnswerWithoutRepeatsIsNoAnswer) {
    sim::SimLine line(Config({.dropEvery = 2}));
    const TRS232Link link = SerialLink(1);
    auto x = OpenOnLine(line, link);
    EXPECT_EQ(ReadFactoryNo(*x), 0);
    // With a single attempt, the dropped second answer is kNoAnswer and the next request is
    // answered again.
    EXPECT_EQ(ReadFactoryNo(*x), kNoAnswer);
    EXPECT_EQ(ReadFactoryNo(*x), 0);
}

TEST(SimFaults, NoiseBeforeTheStartByteIsSkipped) {
    sim::SimLine line(Config({.noise = 300}));
    const TRS232Link link = SerialLink(1);
    auto x = OpenOnLine(line, link);
    std::vector<std::string> trace;
    x->OnLog = [&](const std::string& text, int) { trace.push_back(text); };
    EXPECT_EQ(ReadFactoryNo(*x), 0);
    // The noise is skipped without a second attempt: the trace holds exactly the request and one
    // answer.
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[1].substr(0, 9), "<< 31 32 ");
    std::vector<double> values;
    EXPECT_EQ(x->ReadRange(0x300, 1488, 0, 0, 59, -1, 5, 5, true, values), 0);
    EXPECT_EQ(values.size(), 60u);
}

TEST(SimFaults, NoiseOnARealLine) {
    SKIP_WITHOUT_PSEUDO_TERMINALS();
    sim::SimServer server(Config({.noise = 20}), sim::Carrier::Pty);
    ASSERT_TRUE(server.Start()) << server.Error();
    const TRS232Link link = SerialLink(1);
    const std::string slave = server.SlavePath();
    // The factory opens the pseudo-terminal's slave by path, as a real serial line would be
    // opened.
    auto x = std::make_unique<T_Comport>(link, [&](int) { return OpenSystemPort(slave); });
    std::string portText;
    ASSERT_EQ(x->OpenLine(portText), 0);
    EXPECT_EQ(ReadFactoryNo(*x), 0);
    x.reset();  // closes the port before the simulator goes
    server.Stop();
}

TEST(SimFaults, AnswerLaterThanTheTimeOutIsNoAnswer) {
    for (sim::Carrier carrier : {sim::Carrier::Udp, sim::Carrier::Tcp}) {
        // A delay of 1500 ms outlasts the one-unit time-out on both UDP and TCP.
        sim::SimServer server(Config({.delayMs = 1500}), carrier);
        ASSERT_TRUE(server.Start()) << server.Error();
        TTCPLink link(0);
        auto x = OpenOnSocket(carrier, server, link, 1);
        EXPECT_EQ(ReadFactoryNo(*x), kNoAnswer) << static_cast<int>(carrier);
        x.reset();  // closes the socket before the server goes
        server.Stop();
    }
    // A delay inside the time-out is only waited for.
    sim::SimServer server(Config({.delayMs = 200}), sim::Carrier::Udp);
    ASSERT_TRUE(server.Start()) << server.Error();
    TTCPLink link(0);
    auto x = OpenOnSocket(sim::Carrier::Udp, server, link, 1);
    EXPECT_EQ(ReadFactoryNo(*x), 0);
    server.Stop();
}

TEST(LongAnswers, SixtyElementsRoutedToAnExtendedNumberOverTheNetwork) {
    for (sim::Carrier carrier : {sim::Carrier::Udp, sim::Carrier::Tcp}) {
        sim::SimServer server(Config(), carrier);
        ASSERT_TRUE(server.Start()) << server.Error();
        TTCPLink link(0);
        // The adapter passes on the module's own request form, which carries the number.
        link.Sposob = 1;
        auto x = OpenOnSocket(carrier, server, link, 2);
        x->AdapterNo = 32;
        bool flagBit = false;
        uint32_t flags = 0;
        // The protocol probe of the adapter is what sets RoutingAllowed.
        ASSERT_EQ(x->ProbeProtocol(32, -1, true, flagBit, flags), 0);
        ASSERT_TRUE(x->RoutingAllowed);
        std::vector<std::string> trace;
        x->OnLog = [&](const std::string& text, int) { trace.push_back(text); };
        std::vector<double> values;
        EXPECT_EQ(x->ReadRange(0x300, 1488, 0, 0, 59, 123456, kExtendedAddress, 32, false, values),
                  0)
            << static_cast<int>(carrier);
        EXPECT_EQ(values.size(), 60u);
        // One answer of 260 bytes or more carried the whole range.
        ASSERT_EQ(trace.size(), 2u);
        const std::string& answer = trace[1];
        // The last word of the answer's trace line is its length in bytes.
        EXPECT_GE(std::stoi(answer.substr(answer.rfind(' ') + 1)), 260) << answer;
        server.Stop();
    }
}

// The program's link set to an in-process line to the simulator, for the device operations.
class LinkedLine {
  public:
    // Installs the line as the program's shared exchange, used directly. The destructor
    // disconnects before line_ is destroyed, so the exchange never outlives the line it reads
    // from.
    LinkedLine() : line_(Config()) {
        Device().Exchange = OpenOnLine(line_, SerialLink(1));
        Device().Direct = true;
    }
    ~LinkedLine() { Disconnect(); }

  private:
    sim::SimLine line_;
};

TEST(ReadParamText, ValuesOfTheSimulatedModule) {
    LinkedLine linked;
    FormatSettings& fs = CurrentFormatSettings();
    const FormatSettings saved = fs;
    // Unusual separators show where each one is used; the saved settings are put back after the
    // cases.
    fs = {.DecimalSeparator = ',', .DateSeparator = '/', .TimeSeparator = '-'};
    const struct {
        int number, type, decimals;
        const char* text;
    } cases[] = {
        {0xF200, 4, 2, "***"},      {0xF201, 4, -1, "12,3750"}, {0xF201, 4, 1, "12,4"},
        {0xF202, 0x88, 0, "Тест"},  {0xF203, 0xF2, 0, "-2"},    {0xF204, 0, 0, "1"},
        {0xF205, 0, 0, "0"},        {0, 5, 0, "10-30-05"},      {0, 6, 0, "15/03/2024"},
        {0xF203, 0xD2, 0, "65534"},
    };
    for (const auto& c : cases) {
        std::string message, text;
        EXPECT_EQ(ReadParamText(5, c.number, c.type, -1, message, text, c.decimals), 0)
            << c.text << " " << message;
        EXPECT_EQ(text, c.text);
    }
    fs = saved;
    std::string message, text = "old";
    // F2FFh is not among the module's parameters and is refused. The text is cleared from "old"
    // and the message is the error text of the code.
    EXPECT_EQ(ReadParamText(5, 0xF2FF, 0xD2, -1, message, text, 0), kNegativeAck);
    EXPECT_EQ(text, "");
    EXPECT_EQ(message, ErrorText(kNegativeAck));
}
}  // namespace
