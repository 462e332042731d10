// T_CanBus on an in-memory line: adapter reset, carrier check, 13-byte messages and the skip
// of answers that belong to another adapter or module. Waits run on the line's own clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "comm/exchange/hex_trace.h"
#include "comm/transport/can_bus.h"
#include "platform/fake_serial_port.h"

namespace {
// Adapter number 21h and module net number 5, used by every request and answer below.
constexpr int kAdapter = 0x21;
constexpr int kModule = 5;

// The adapter's side of the line: it answers every configuration block with resetAnswer and
// every 13-byte message with what `answer` gives for it.
class CanLine : public ::testing::Test {
  protected:
    // Sets COM 4, adapter 21h, 100 kbit/s, a 2 s time-out and one repeat. OnIdle makes the adapter
    // side serve whenever the program's port waits. Each line change seen at b records its DCD,
    // which mirrors the program's DTR.
    CanLine() : pair(MakeFakeSerialPair()) {
        link.COM = 4;
        link.NNum = kAdapter;
        link.Speed = 100;
        link.Timeout = 2;
        link.Repeats = 1;
        pair.a->OnIdle = [this] { Serve(); };
        pair.b->WatchLines([this] { dtrSeen.push_back(pair.b->Dcd()); });
    }

    // Drains everything readable into pending, then cuts it into pieces. A piece whose second byte
    // is 0 is a 36-byte configuration block, and any other piece is a 13-byte message. A piece
    // that is not yet complete waits for the next call.
    void Serve() {
        uint8_t buffer[256];
        int n = 0;
        while ((n = pair.b->Read(buffer, sizeof buffer, 0)) > 0)
            pending.insert(pending.end(), buffer, buffer + n);
        for (;;) {
            const size_t size = pending.size() >= 2 && pending[1] == 0 ? 36 : 13;
            if (pending.size() < size)
                break;
            const Bytes piece(pending.begin(), pending.begin() + static_cast<long>(size));
            pending.erase(pending.begin(), pending.begin() + static_cast<long>(size));
            if (size == 36) {
                blocks.push_back(piece);
                // A block is answered only while the block count stays at or below resetsAnswered.
                // Lowering that count silences later resets.
                if (blocks.size() <= resetsAnswered)
                    Send(resetAnswer);
            } else {
                requests.push_back(piece);
                if (answer)
                    for (const Bytes& a : answer(piece))
                        Send(a);
            }
        }
    }

    void Send(const Bytes& bytes) { pair.b->Write(bytes.data(), bytes.size(), 0); }

    // Hands pair.a over to the transport on its first request. A pair can therefore open only one
    // T_CanBus, and each test case needs a new pair. The object is returned even when OpenLine
    // fails, so its state can be checked.
    std::unique_ptr<T_CanBus> Open(int expectedCode = 0) {
        auto x = std::make_unique<T_CanBus>(
            link, [this](int) -> std::unique_ptr<SerialPort> { return std::move(pair.a); },
            *pair.clock);
        x->OnLog = [this](const std::string& text, int) { trace.push_back(text); };
        std::string portText;
        EXPECT_EQ(x->OpenLine(portText), expectedCode);
        return x;
    }

    // The answer of a module to a request, with the request's packet byte.
    static Bytes AnswerTo(const Bytes& request, const Bytes& data, int adapter = kAdapter) {
        // Lays out the 13-byte answer. Byte 0 is the adapter, byte 1 is the request's packet byte,
        // byte 4 is the data count plus 1, byte 5 is the request's module, byte 6 is copied from
        // the request, and the data starts at byte 7. For {34h, 12h}, byte 4 is 3.
        Bytes a(13, 0);
        a[0] = static_cast<uint8_t>(adapter);
        a[1] = request[1];
        a[4] = static_cast<uint8_t>(data.size() + 1);
        a[5] = request[0];
        a[6] = request[6];
        std::copy(data.begin(), data.end(), a.begin() + 7);
        return a;
    }

    bool Traced(const std::string& line) const {
        return std::find(trace.begin(), trace.end(), line) != trace.end();
    }

    TCANbusLink link;
    FakeSerialPair pair;
    FakeSerialPort* port = pair.a.get();
    Bytes pending;
    std::vector<Bytes> blocks, requests;
    std::vector<bool> dtrSeen;
    // The default reset answer. It leaves CarrierCheck off.
    Bytes resetAnswer = {0x40, 0x0A, 0x0D};
    // Well above any block count reached here, so every reset is answered unless a test lowers it.
    size_t resetsAnswered = 100;
    std::function<std::vector<Bytes>(const Bytes&)> answer;
    std::vector<std::string> trace;
};

// Opening runs the port at 115200 baud with CTS flow control. DTR is pulsed once, which b sees as
// DCD high then low, and then one configuration block goes out. The trace ends in M for this
// answer.
TEST_F(CanLine, OpeningResetsTheAdapterWithItsBlock) {
    auto x = Open();
    EXPECT_EQ(port->Format().baud, 115200);
    EXPECT_TRUE(port->Format().ctsFlow);
    // One DTR pulse, then the block for adapter 21h at 100 kbit/s.
    EXPECT_EQ(dtrSeen, (std::vector<bool>{true, false}));
    ASSERT_EQ(blocks.size(), 1u);
    const CanInitBlock expected = BuildCanInitBlock(kAdapter, 100, 0);
    EXPECT_EQ(blocks[0], Bytes(expected.begin(), expected.end()));
    EXPECT_FALSE(x->CarrierCheck);
    EXPECT_EQ(trace, (std::vector<std::string>{" CAN-BUS   : 40 0A 0D  M"}));
    EXPECT_EQ(x->FrameKind, kFrameCan);
    bool flagBit = false;
    uint32_t flags = 0;
    // Probing the protocol on a CAN frame link succeeds without sending any message.
    EXPECT_EQ(x->ProbeProtocol(kModule, -1, false, flagBit, flags), kOk);
    EXPECT_TRUE(requests.empty());
}

// No reply, a short reply and a wrong first byte each fail with their own code. A first byte of
// 30h turns CarrierCheck on even when the last byte is wrong. Only 30 0A 0D opens cleanly and
// leaves no trace.
TEST_F(CanLine, ResetAnswers) {
    struct Case {
        Bytes reply;
        int code;
        bool carrierCheck;
        std::vector<std::string> trace;
    } const cases[] = {
        {{}, kCanResetNoAnswer, false, {}},
        {{0x40, 0x0A}, kLengthMismatch, false, {" CAN-BUS   : 40 0A  M"}},
        {{0x41, 0x0A, 0x0D}, kCanBadResetAnswer, false, {" CAN-BUS   : 41 0A 0D  M"}},
        {{0x30, 0x0A, 0x0C}, kCanBadResetAnswer, true, {" CAN-BUS   : 30 0A 0C  "}},
        {{0x30, 0x0A, 0x0D}, kOk, true, {}},
    };
    for (const Case& c : cases) {
        // A new pair is needed because the previous Open moved pair.a away.
        pair = MakeFakeSerialPair();
        pair.a->OnIdle = [this] { Serve(); };
        trace.clear();
        resetAnswer = c.reply;
        auto x = Open(c.code);
        EXPECT_EQ(x->CarrierCheck, c.carrierCheck) << HexBytes(c.reply);
        EXPECT_EQ(trace, c.trace) << HexBytes(c.reply);
    }
}

TEST_F(CanLine, ReadsThroughMessagesWithTurningPacketBytes) {
    // Every request gets its own answer, holding the data 34h 12h.
    answer = [](const Bytes& request) {
        return std::vector<Bytes>{AnswerTo(request, {0x34, 0x12})};
    };
    auto x = Open();
    trace.clear();
    Bytes data;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(x->ReadParameter(0xF001, 2, -1, true, false, data, kModule, kModule, true), kOk);
        EXPECT_EQ(data, (Bytes{0x34, 0x12}));
    }
    ASSERT_EQ(requests.size(), 5u);
    // The first request carries the module, packet byte 80h, a count of 4, the adapter, and
    // parameter F001h as low byte then high byte.
    EXPECT_EQ(requests[0],
              (Bytes{kModule, 0x80, 0, 0, 0x04, kAdapter, 0x02, 0x01, 0xF0, 0, 0, 0, 0}));
    std::vector<uint8_t> packets;
    for (const Bytes& r : requests)
        packets.push_back(r[1]);
    // The packet byte steps by 20h through 80h, A0h, C0h and E0h, then starts again at 80h on the
    // fifth request.
    EXPECT_EQ(packets, (std::vector<uint8_t>{0x80, 0xA0, 0xC0, 0xE0, 0x80}));
    EXPECT_EQ(trace[0], TraceLine(TraceDirection::Sent, requests[0]));
    EXPECT_EQ(trace[1], TraceLine(TraceDirection::Received, AnswerTo(requests[0], {0x34, 0x12})));
    // A ring of elements is read one element a request.
    std::vector<double> values;
    answer = [](const Bytes& request) {
        return std::vector<Bytes>{AnswerTo(request, {0x00, 0x00, 0x80, 0x3F})};
    };
    // Elements 10 to 12 take three requests, one per element. Each answer's bytes 00 00 80 3F are
    // the little-endian float 1.0. The last request names element 12.
    ASSERT_EQ(x->ReadRange(0x300, 1488, 0, 10, 12, -1, kModule, kModule, true, values), kOk);
    EXPECT_EQ(values, (std::vector<double>{1.0, 1.0, 1.0}));
    EXPECT_EQ(requests.back(),
              (Bytes{kModule, 0xE0, 0, 0, 0x06, kAdapter, 0x08, 0x00, 0x03, 12, 0, 0, 0}));
}

TEST_F(CanLine, AnswersOfOthersAreSkippedUntilTheDeadline) {
    // Copies our own answer with one byte changed: byte 5 for another module, byte 0 for another
    // adapter, or byte 1 with bit 20h flipped for a stale packet.
    const auto other = [](const Bytes& request, size_t at, uint8_t value) {
        Bytes a = AnswerTo(request, {0x34, 0x12});
        a[at] = value;
        return a;
    };
    struct Case {
        const char* name;
        std::function<std::vector<Bytes>(const Bytes&)> answers;
        int code;
        bool waitsOut;  // the whole time-out runs out
    } const cases[] = {
        {"another module, then ours",
         [&](const Bytes& r) {
             return std::vector<Bytes>{other(r, 5, 6), AnswerTo(r, {0x34, 0x12})};
         },
         kOk, false},
        {"another adapter and a stale packet, then ours",
         [&](const Bytes& r) {
             return std::vector<Bytes>{other(r, 0, 0x22), other(r, 1, r[1] ^ 0x20),
                                       AnswerTo(r, {0x34, 0x12})};
         },
         kOk, false},
        {"only another module", [&](const Bytes& r) { return std::vector<Bytes>{other(r, 5, 6)}; },
         kOtherController, true},
        {"a wrong data count ends the wait",
         [&](const Bytes& r) {
             return std::vector<Bytes>{AnswerTo(r, {1, 2, 3})};
         },
         kLengthMismatch, false},
        {"nothing at all", [](const Bytes&) { return std::vector<Bytes>{}; }, kNoAnswer, true},
    };
    auto x = Open();
    for (const Case& c : cases) {
        answer = c.answers;
        // Time is measured on the pair's fake clock. Waiting out means at least Timeout * 1000 =
        // 2000 ms passed.
        const double start = pair.clock->NowMs();
        Bytes data;
        EXPECT_EQ(x->ReadParameter(0xF001, 2, -1, true, false, data, kModule, kModule, true),
                  c.code)
            << c.name;
        EXPECT_EQ(pair.clock->NowMs() - start >= link.Timeout * 1000.0, c.waitsOut) << c.name;
        if (c.code == kOk) {
            EXPECT_EQ(data, (Bytes{0x34, 0x12})) << c.name;
        }
    }
}

// The reset answer 30 0A 0D turns on the carrier check that the reads below depend on.
TEST_F(CanLine, CarrierIsCheckedBeforeEveryRequest) {
    resetAnswer = {0x30, 0x0A, 0x0D};
    answer = [](const Bytes& request) {
        return std::vector<Bytes>{AnswerTo(request, {0x34, 0x12})};
    };
    auto x = Open();
    ASSERT_TRUE(x->CarrierCheck);
    Bytes data;
    // Carrier present: RTS goes up and the request goes out.
    pair.b->SetDtr(true);
    EXPECT_EQ(x->ReadParameter(0xF001, 2, -1, true, false, data, kModule, kModule, true), kOk);
    // CTS at b follows the program's RTS.
    EXPECT_TRUE(pair.b->Cts());
    EXPECT_EQ(blocks.size(), 1u);

    // Carrier lost: the adapter is reset, and the request goes out once it answers.
    pair.b->SetDtr(false);
    trace.clear();
    EXPECT_EQ(x->ReadParameter(0xF001, 2, -1, true, false, data, kModule, kModule, true), kOk);
    EXPECT_EQ(blocks.size(), 2u);
    EXPECT_TRUE(
        Traced("(0000 and MS_RLSD_ON)<>MS_RLSD_ON  kod_v=0  Ошибка CAN-контроллера - "
               "нет несущей"));

    // Carrier lost and the adapter silent: two resets, and the message is never written.
    resetsAnswered = blocks.size();
    const size_t sent = requests.size();
    trace.clear();
    EXPECT_EQ(x->ReadParameter(0xF001, 2, -1, true, false, data, kModule, kModule, true),
              kCanResetNoAnswer);
    EXPECT_EQ(blocks.size(), resetsAnswered + 2);
    EXPECT_EQ(requests.size(), sent);
    EXPECT_TRUE(
        Traced("(0000 and MS_RLSD_ON)<>MS_RLSD_ON  kod_v=20  Ошибка инициализации "
               "CAN-контроллера - нет ответа после команды сброс"));
    ASSERT_FALSE(trace.empty());
    // The last trace line still starts with the outgoing marker and module 05.
    EXPECT_EQ(trace.back().substr(0, 6), ">> 05 ");
    EXPECT_EQ(trace.back().substr(trace.back().size() - 8), "    ,   ");
}
}  // namespace
