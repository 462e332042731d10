// T_Wend15 against the simulated multiplexer on an in-process line: the channel clocked out
// and confirmed before every attempt, an unconfirmed channel, the echo setting, and archive
// reads from the bus behind a channel.
#include <gtest/gtest.h>

#include <algorithm>

#include "comm/transport/wend15.h"
#include "sim_wend.h"

namespace {
// The bus behind channel 0x00 has one module at net address 5; ReadFactoryNo on this channel must
// return 0x1234, so the factory field "1234" comes back as the two-byte value 0x1234.
const char kBus0[] = R"({"modules": [{"net": 5, "type": "07A1", "factory": "1234"}]})";
// The bus behind channel 0xA5 has its module at the same net address 5 but a different factory
// field, so a read that returns 0x0042 proves the request reached this bus and not the channel 0
// bus. The archive test expects neighbouring values of archive 0300 to differ by 2.0.
const char kBusA5[] = R"({"modules": [{"net": 5, "type": "07A2", "factory": "0042",
  "clock": {"time": "2024-03-15 10:30:00", "frozen": true},
  "archives": [{"number": "0300", "kind": "hourly", "depth": 1488, "a": 2, "b": 0}]}]})";

// Builds the simulated line with buses for channels 0x00 and 0xA5 only, so any other channel, such
// as 0x33, has nothing behind it. It then opens a T_Wend15 over the line and keeps every log line
// in trace.
struct Mux {
    // wendProv goes to EchoLine unchanged, and -1 is the default. echo tells the simulated line
    // whether it sends back what it receives.
    explicit Mux(uint8_t channel, int wendProv = -1, bool echo = true)
        : line({{0x00, sim::ParseSimConfig(kBus0)}, {0xA5, sim::ParseSimConfig(kBusA5)}}, echo) {
        TWend15Link link;
        link.COM = 2;
        link.Speed = 9600;
        link.Timeout = 1;
        link.Repeats = 2;
        // The port factory and OnLog lambdas capture this, so a Mux must stay where it was built.
        // Copying or moving it would leave x calling into the old object.
        x = std::make_unique<T_Wend15>(
            link, [this](int) { return line.TakePort(); }, line.Clock());
        x->Channel = channel;
        x->EchoLine = wendProv;
        x->OnLog = [this](const std::string& text, int) { trace.push_back(text); };
        std::string portText;
        // The open result is stored rather than asserted here, so each test checks it with
        // ASSERT_EQ and stops at that point.
        openCode = x->OpenLine(portText);
    }
    // Reads the two-byte parameter 0xF001 from the module and joins the bytes low byte first, so
    // bytes 0x34, 0x12 give 0x1234. A failure returns the negated code, for example -kNoAnswer, so
    // results and errors fit in one int.
    int ReadFactoryNo(int address = 5) {
        Bytes data;
        const int code = x->ReadParameter(0xF001, 2, -1, true, false, data, address, address, true);
        return code != kOk ? -code : data[0] | data[1] << 8;
    }
    // Matches whole log lines only; a line that merely contains the text does not count.
    bool Traced(const std::string& line) const {
        return std::find(trace.begin(), trace.end(), line) != trace.end();
    }

    sim::SimWendLine line;
    std::unique_ptr<T_Wend15> x;
    std::vector<std::string> trace;
    int openCode = -1;
};

// bits is the channel written most significant bit first: 0xA5 = 1010 0101 gives "10100101".
// selectLine is the logged exchange, the byte sent and the byte that came back.
TEST(Wend15, ChannelIsClockedOutAndConfirmedBeforeEveryAttempt) {
    struct Case {
        uint8_t channel;
        const char* bits;
        int factoryNo;
        const char* selectLine;
    } const cases[] = {
        {0x00, "00000000", 0x1234, ">> 00 << 00"},
        {0xA5, "10100101", 0x0042, ">> A5 << A5"},
    };
    for (const Case& c : cases) {
        Mux mux(c.channel);
        ASSERT_EQ(mux.openCode, kOk);
        EXPECT_EQ(mux.ReadFactoryNo(), c.factoryNo) << c.bits;
        // Clocked() keeps one string per channel selection, so one successful request adds exactly
        // one.
        EXPECT_EQ(mux.line.Clocked(), std::vector<std::string>{c.bits});
        EXPECT_TRUE(mux.Traced(c.selectLine)) << c.bits;
        // Two requests select twice; a request to a silent module selects before each of its
        // two attempts.
        EXPECT_EQ(mux.ReadFactoryNo(), c.factoryNo);
        EXPECT_EQ(mux.line.Clocked().size(), 2u);
        // No module has address 9. With Repeats = 2 the driver makes two attempts and selects the
        // channel before each, so the count goes from 2 to 4.
        EXPECT_EQ(mux.ReadFactoryNo(9), -kNoAnswer);
        EXPECT_EQ(mux.line.Clocked().size(), 4u);
    }
}

// With no bus behind 0x33, the line answers 0xCC instead of echoing 0x33. The request then ends
// after one selection even though Repeats is 2, and Received() == 0 shows that no frame byte
// reached the line.
TEST(Wend15, UnconfirmedChannelEndsTheRequestWithoutWritingTheFrame) {
    Mux mux(0x33);
    ASSERT_EQ(mux.openCode, kOk);
    EXPECT_EQ(mux.ReadFactoryNo(), -kWendChannelNotConfirmed);
    EXPECT_EQ(mux.line.Clocked(), std::vector<std::string>{"00110011"});  // one attempt only
    EXPECT_TRUE(mux.Traced(">> 33 << CC"));
    EXPECT_EQ(mux.line.Received(), 0u);
    EXPECT_EQ(ErrorText(kWendChannelNotConfirmed), "  Не получено подтверждение канала Wend15 ");
}

// Expected cases: -1 keeps EchoLine at -1 with no probe. 0 on an echoing line sends one FFh probe,
// sees it return and keeps -1. 0 on a silent line sends two probes and sets EchoLine to 1. 3 is
// kept as given with no probe. Only the -1 results give the echo line kind.
TEST(Wend15, EchoSetting) {
    struct Case {
        int wendProv;
        bool echoingLine;
        int echoLine;  // after opening
        int lineKind;
        size_t probes;  // FFh bytes sent by the echo test
    } const cases[] = {
        {-1, true, -1, kLineWendEcho, 0},
        {0, true, -1, kLineWendEcho, 1},
        {0, false, 1, kLineWendPlain, 2},
        {3, false, 3, kLineWendPlain, 0},
    };
    for (const Case& c : cases) {
        Mux mux(0xA5, c.wendProv, c.echoingLine);
        ASSERT_EQ(mux.openCode, kOk);
        EXPECT_EQ(mux.x->EchoLine, c.echoLine) << c.wendProv << c.echoingLine;
        EXPECT_EQ(mux.x->LineKind, c.lineKind) << c.wendProv << c.echoingLine;
        EXPECT_EQ(mux.line.Received(), c.probes) << c.wendProv << c.echoingLine;
        // Either way the answer is told apart from the echo.
        EXPECT_EQ(mux.ReadFactoryNo(), 0x0042) << c.wendProv << c.echoingLine;
    }
}

// After ReadRange returns kOk there must be 100 values. The step of 2.0 is checked only where
// IndexList[i] is non-zero, so positions whose index is zero are skipped.
TEST(Wend15, ArchiveReadsFromTheBusOfTheChannel) {
    Mux mux(0xA5);
    ASSERT_EQ(mux.openCode, kOk);
    std::vector<double> values;
    ASSERT_EQ(mux.x->ReadRange(0x300, 1488, 0, 1440, 51, -1, 5, 5, true, values), kOk);
    ASSERT_EQ(values.size(), 100u);
    for (size_t i = 1; i < values.size(); ++i) {
        if (mux.x->IndexList[i] != 0) {
            EXPECT_DOUBLE_EQ(values[i] - values[i - 1], 2.0) << i;
        }
    }
    // The channel 0 bus got no request, so every archive request went out on the bus behind 0xA5.
    EXPECT_EQ(mux.line.Requests(0), 0);
    EXPECT_GT(mux.line.Requests(0xA5), 0);
}
}  // namespace
