// T_Hayes and T_GSM against the simulated modem on an in-process line: the command dialogue,
// PIN, registration, dial results and waits, all on the line's own clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "comm/transport/modem.h"
#include "platform/fake_serial_port.h"
#include "sim_modem.h"

namespace {
// The single module at network number 5 whose factory number the tests read back as parameter
// F001h, expecting the bytes 34 12.
const char kModules[] = R"({"modules": [{"net": 5, "type": "07A1", "factory": "1234"}]})";

// The defaults give a modem that answers the dial with CONNECT, asks no PIN, reports registration
// at once and answers in words. A larger unregistered count makes the GSM dialogue repeat its
// registration query: with 2, the first test expects three "AT +CREG ?" before the dial.
sim::SimModemConfig Modem(std::string dial = "CONNECT", std::string pin = "", int unregistered = 0,
                          bool numeric = false) {
    sim::SimModemConfig config;
    config.dial = std::move(dial);
    config.pin = std::move(pin);
    config.unregistered = unregistered;
    config.numeric = numeric;
    return config;
}

// Joins a T_GSM or T_Hayes to the simulated modem through a fake serial pair. The transport gets
// end a, and the test side answers on end b whenever end a goes idle.
struct ModemLine {
    // The device is built from kModules with the modem settings put in its config. The modem is
    // then built on the device, which relies on device being declared before modem.
    explicit ModemLine(sim::SimModemConfig config, bool gsm = true)
        : device([&] {
              sim::SimConfig c = sim::ParseSimConfig(kModules);
              c.modem = config;
              return c;
          }()),
          modem(device),
          pair(MakeFakeSerialPair()) {
        link.COM = 3;
        link.Timeout = 1;
        link.Repeats = 1;
        // Each idle moment drains everything the transport wrote, reading end b with a wait of 0
        // so it never blocks. It feeds those bytes to the simulated modem and writes the modem's
        // answer back on b.
        pair.a->OnIdle = [this] {
            uint8_t buffer[512];
            int n = 0;
            while ((n = pair.b->Read(buffer, sizeof buffer, 0)) > 0) {
                const Bytes answer = modem.Feed(buffer, static_cast<size_t>(n));
                pair.b->Write(answer.data(), answer.size(), 0);
            }
            // A line that rings without end: a RING every 100 ms.
            if (ringing) {
                const std::string ring = "\r\nRING\r\n";
                pair.b->Write(reinterpret_cast<const uint8_t*>(ring.data()), ring.size(), 0);
                // Advancing the line's clock by 100 ms with each RING makes the ringing keep pace
                // with the clock that the transport's waits are measured on.
                pair.clock->Advance(100);
            }
        };
        // The factory moves end a out of the pair, so pair.a stays non-null only while the
        // transport has not asked for the port, as the stop test checks.
        if (gsm)
            x = std::make_unique<T_GSM>(
                link, [this](int) { return std::move(pair.a); }, *pair.clock);
        else
            x = std::make_unique<T_Hayes>(
                link, [this](int) { return std::move(pair.a); }, *pair.clock);
        x->HayesMode = !gsm;
        x->Phone = "5557777";
        x->ModemTimeout = 30;
        // The transport polls stop. OnLog sets it once a traced line contains stopAt, which lets a
        // test stop the dialogue at a chosen command; a null stopAt never stops it.
        x->StopRequested = [this] { return stop; };
        x->OnLog = [this](const std::string& text, int) {
            trace.push_back(text);
            if (stopAt && text.find(stopAt) != std::string::npos)
                stop = true;
        };
    }
    int Open() {
        std::string portText;
        return x->OpenLine(portText);
    }
    // Compares whole commands as the modem received them, without their line ends.
    bool Sent(const std::string& command) const {
        const auto& c = modem.Commands();
        return std::find(c.begin(), c.end(), command) != c.end();
    }
    // True when any traced line contains the given text anywhere.
    bool Traced(const std::string& part) const {
        return std::any_of(trace.begin(), trace.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    sim::SimDevice device;
    sim::SimModem modem;
    FakeSerialPair pair;
    TRS232Link link;
    std::vector<std::string> trace;
    bool stop = false;
    const char* stopAt = nullptr;
    bool ringing = false;
    // Last, so that its hang-up on destruction still finds the line and the trace.
    std::unique_ptr<T_Hayes> x;
};

// The modem wants PIN 1234 and reports twice that it is not registered, so the dialogue asks the
// PIN state, enters the PIN, queries registration three times and only then dials.
TEST(ModemLine, GsmEntersThePinWaitsForTheNetworkDialsAndCarriesFrames) {
    ModemLine m(Modem("CONNECT", "1234", 2));
    m.x->Pin = "1234";
    ASSERT_EQ(m.Open(), kOk);
    EXPECT_TRUE(m.modem.Connected());
    const std::vector<std::string> expected = {"ATE0",          "AT V1 +CSQ", "AT +CPIN?",
                                               "AT +CPIN=1234", "AT +CREG ?", "AT +CREG ?",
                                               "AT +CREG ?",    "ATD5557777"};
    EXPECT_EQ(m.modem.Commands(), expected);
    // The PIN shows only as asterisks, in text and in hex.
    EXPECT_TRUE(m.Traced(">> AT +CPIN=****<0D><0A>"));
    EXPECT_TRUE(m.Traced("2A 2A 2A 2A 0D 0A    k1=15"));
    EXPECT_FALSE(m.Traced("1234"));
    EXPECT_FALSE(m.Traced("31 32 33 34"));
    Bytes data;
    ASSERT_EQ(m.x->ReadParameter(0xF001, 2, -1, true, false, data, 5, 5, true), kOk);
    EXPECT_EQ(data, (Bytes{0x34, 0x12}));
}

TEST(ModemLine, DialogueOutcomes) {
    struct Case {
        const char* name;
        sim::SimModemConfig modem;
        std::string pin;
        bool gsm;
        int code;
    } const cases[] = {
        {"SIM without a PIN", Modem(), "", true, kOk},
        {"busy line", Modem("BUSY"), "", true, kModemBusy},
        {"no answer", Modem("NO ANSWER"), "", true, kModemNoAnswer},
        {"no dial tone, numeric answers", Modem("NO DIAL TONE", "", 0, true), "", false,
         kModemNoDialTone},
        {"numeric connect", Modem("CONNECT", "", 0, true), "", false, kOk},
        {"wrong PIN", Modem("CONNECT", "1234"), "4321", true, kPinRefused},
        {"PIN asked, none set", Modem("CONNECT", "1234"), "", true, kPinRequired},
        {"never registered", Modem("CONNECT", "", 1000), "", true, kModemNoCarrier},
    };
    for (const Case& c : cases) {
        ModemLine m(c.modem, c.gsm);
        m.x->Pin = c.pin;
        m.x->NumericCodes = c.modem.numeric;
        EXPECT_EQ(m.Open(), c.code) << c.name;
        // Only when the modem asks for no PIN is it checked that no "AT +CPIN=" carrying the
        // configured PIN was sent.
        if (c.modem.pin.empty()) {
            EXPECT_FALSE(m.Sent("AT +CPIN=" + c.pin)) << c.name;
        }
    }
}

// InitCommands are split at each \r and sent one command at a time before the dial, which in Hayes
// mode is "AT DP" followed by the number.
TEST(ModemLine, UserCommandsGoOneByOne) {
    ModemLine m(Modem(), false);
    m.x->InitCommands = "ATZ\rATX3\r";
    ASSERT_EQ(m.Open(), kOk);
    const std::vector<std::string> expected = {"ATZ", "ATX3", "AT DP 5557777"};
    EXPECT_EQ(m.modem.Commands(), expected);
}

// A modem that echoes its commands (as every modem does until ATE0, which Hayes mode never
// sends) and one that refuses a user command with ERROR: neither stops the dial.
TEST(ModemLine, EchoAndRefusedUserCommandsStillDial) {
    struct Case {
        const char* name;
        bool echo;
        bool numeric;
        bool gsm;
        const char* commands;
        bool refused;  // the last command is answered ERROR
    } const cases[] = {
        {"Hayes, words, echo", true, false, false, "ATX3", false},
        {"Hayes, words, no echo", false, false, false, "ATX3", false},
        {"Hayes, numeric, echo", true, true, false, "ATX3", false},
        {"Hayes, words, echo, two commands", true, false, false, "ATZ\rATX3", false},
        {"Hayes, words, echo, refused", true, false, false, "ATX3\rAT&F9", true},
        {"Hayes, words, no echo, refused", false, false, false, "ATX3\rAT&F9", true},
        {"Hayes, numeric, echo, refused", true, true, false, "AT&F9", true},
        {"GSM, echo, refused", true, false, true, "AT&F9", true},
        {"GSM, no echo, refused", false, false, true, "AT&F9", true},
    };
    for (const Case& c : cases) {
        // Every case makes the modem refuse AT&F9. Only the cases whose commands include it expect
        // the refusal line in the trace.
        sim::SimModemConfig config = Modem("CONNECT", "", 0, c.numeric);
        config.echo = c.echo;
        config.refused = {"AT&F9"};
        ModemLine m(config, c.gsm);
        m.x->NumericCodes = c.numeric;
        m.x->InitCommands = c.commands;
        EXPECT_EQ(m.Open(), kOk) << c.name;
        EXPECT_TRUE(m.Sent(c.gsm ? "ATD5557777" : "AT DP 5557777")) << c.name;
        EXPECT_TRUE(m.modem.Connected()) << c.name;
        EXPECT_EQ(m.Traced("AT&F9 не принята модемом (ERROR)"), c.refused) << c.name;
        Bytes data;
        EXPECT_EQ(m.x->ReadParameter(0xF001, 2, -1, true, false, data, 5, 5, true), kOk) << c.name;
    }
}

// The modem never answers the dial, so the wait runs out. Measured on the line clock from the
// traced dial, it must last at least the expected seconds and less than 2 s more. That is 70 s
// when ATS7=60 is sent with ModemTimeout 30, and 35 s with no S7 and ModemTimeout 20.
TEST(ModemLine, TheDialAnswerIsAwaitedForTheDialWait) {
    struct Case {
        const char* commands;
        int modemTimeout;
        int seconds;
    } const cases[] = {{"ATS7=60", 30, 70}, {"", 20, 35}};
    for (const Case& c : cases) {
        ModemLine m(Modem(""), false);
        m.x->InitCommands = c.commands;
        m.x->ModemTimeout = c.modemTimeout;
        double dialled = -1;
        // Replacing OnLog drops the fixture's trace recording and its stopAt check for this test.
        m.x->OnLog = [&](const std::string& text, int) {
            if (text.rfind(">> AT D", 0) == 0)
                dialled = m.pair.clock->NowMs();
        };
        EXPECT_EQ(m.Open(), kModemNoCarrier) << c.commands;
        ASSERT_GE(dialled, 0);
        const double waited = m.pair.clock->NowMs() - dialled;
        EXPECT_GE(waited, c.seconds * 1000.0) << c.commands;
        EXPECT_LT(waited, c.seconds * 1000.0 + 2000) << c.commands;
    }
}

// A RING arrives every 100 ms once the dial is traced. The wait must still end between 40 and 42 s
// with ModemTimeout 40, and no traced line may reach 3100 characters.
TEST(ModemLine, ARingingLineNeitherOutlastsTheDialWaitNorGrowsTheTrace) {
    ModemLine m(Modem(""), false);
    m.x->ModemTimeout = 40;
    double dialled = -1;
    m.x->OnLog = [&](const std::string& text, int) {
        if (text.rfind(">> AT D", 0) == 0) {
            dialled = m.pair.clock->NowMs();
            m.ringing = true;
        }
        EXPECT_LT(text.size(), 3100u);
    };
    EXPECT_EQ(m.Open(), kModemNoCarrier);
    ASSERT_GE(dialled, 0);
    const double waited = m.pair.clock->NowMs() - dialled;
    EXPECT_GE(waited, 40000);
    EXPECT_LT(waited, 42000);
    // Ringing is turned off before m is destroyed, so the hang-up run by x's destruction meets a
    // quiet line.
    m.ringing = false;
}

// With 1000 unregistered answers, registration never succeeds. A stop raised by the first
// registration query must end the wait before any dial is sent.
TEST(ModemLine, StopEndsTheRegistrationWaitAndAPendingStopLeavesThePortAlone) {
    ModemLine m(Modem("CONNECT", "", 1000));
    m.stopAt = "AT +CREG";
    EXPECT_EQ(m.Open(), kStoppedByOperator);
    EXPECT_FALSE(m.Sent("ATD5557777"));

    ModemLine pending(Modem());
    // A stop already pending before OpenLine sends no command and never takes the port from the
    // pair.
    pending.stop = true;
    EXPECT_EQ(pending.Open(), kStoppedByOperator);
    EXPECT_TRUE(pending.modem.Commands().empty());
    EXPECT_NE(pending.pair.a, nullptr);  // never taken by the transport
}

// Destroying the transport hangs up. The trace shows the +++ escape in hex, the last command the
// modem saw is "ATH Z", and the modem is no longer connected.
TEST(ModemLine, ClosingHangsUp) {
    ModemLine m(Modem());
    ASSERT_EQ(m.Open(), kOk);
    m.x.reset();
    EXPECT_FALSE(m.modem.Connected());
    EXPECT_EQ(m.modem.Commands().back(), "ATH Z");
    EXPECT_TRUE(m.Traced(">> 2B 2B 2B   (+++)"));
}
}  // namespace
