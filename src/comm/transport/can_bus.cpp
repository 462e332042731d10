// T_CanBus: adapter reset and configuration, carrier check and 13-byte request messages.
#include "comm/transport/can_bus.h"

#include <cstdio>
#include <numeric>

#include "comm/exchange/hex_trace.h"
#include "platform/event_pump.h"

namespace {
constexpr int kResetWaitMs = 1000;
constexpr int kCanLineBaud = 115200;

// cts alone gives "0010", and cts with dcd gives "0090". The word only appears in EnsureCarrier's
// log line.
std::string StatusWord(bool cts, bool dcd) {
    // The bits of the modem status word: clear to send 10h, carrier detect 80h.
    char text[8];
    std::snprintf(text, sizeof text, "%04X", (cts ? 0x10 : 0) | (dcd ? 0x80 : 0));
    return text;
}
}  // namespace

// A speed with no case of its own falls back to the default code.
uint8_t CanBitRateCode(int speedKbit) {
    switch (speedKbit) {
        case 150:
            return 0x43;
        case 100:
            return 0x45;
        case 50:
            return 0x4B;
        case 20:
            return 0x5D;
        default:
            return 0x41;
    }
}

// Worked example with adapter 1, keepFilters 0 and 100 kbit/s: six 01h bytes (6), two FFh (510)
// and 02h+E0h+45h (295) sum to 811 = 32Bh. Its low byte 2Bh gives 100h−2Bh = D5h at byte 35. A low
// byte of 0 wraps to 0.
CanInitBlock BuildCanInitBlock(int adapterNo, int speedKbit, int keepFilters) {
    CanInitBlock block{};
    // i runs 0, 4, …, 20, which gives six copies of the adapter number.
    for (size_t i = 0; i <= 20; i += 4)
        block[i] = static_cast<uint8_t>(adapterNo);
    const uint8_t filter = keepFilters == 0 ? 0xFF : 0x00;
    block[24] = filter;
    block[28] = filter;
    block[32] = 0x02;
    block[33] = 0xE0;
    block[34] = CanBitRateCode(speedKbit);
    // The sum starts from 0u so the bytes add as unsigned int, not uint8_t.
    const unsigned sum = std::accumulate(block.begin(), block.begin() + 35, 0u);
    block[35] = static_cast<uint8_t>(0x100 - (sum & 0xFF));
    return block;
}

T_CanBus::T_CanBus(const TRSLink& link, SerialOpener opener, LineClock& clock)
    : T_Comport(link, std::move(opener), clock) {
    FrameKind = kFrameCan;
    LineKind = kLineCan;
    CanAdapterNo = link.NNum;
    // The block is built here with KeepFilters at its initial value. A later change to KeepFilters
    // takes effect only if InitBlock is built again.
    InitBlock = BuildCanInitBlock(CanAdapterNo, link.Speed, KeepFilters);
}

int T_CanBus::InitLine(int& writeTimeoutPerByte) {
    // The base set-up switches a kLineCan line to 115200 with CTS flow. This override then cuts
    // the per-byte write time-out to 10 ms and resets the adapter.
    T_Comport::InitLine(writeTimeoutPerByte);
    writeTimeoutPerByte = 10;
    return ResetAdapter();
}

int T_CanBus::ResetAdapter() {
    // Stale input is dropped so that the 3-byte read below sees only the reset answer.
    Handle->PurgeInput();
    SetTimeouts(kResetWaitMs, 10);
    // DTR is held high for 100 ms, then low for 100 ms, before the block is sent.
    Handle->SetDtr(true);
    Clock.Pause(100);
    Handle->SetDtr(false);
    Clock.Pause(100);
    // The adapter's code for a block that could not be written is 8.
    if (!Handle->Write(InitBlock.data(), InitBlock.size(), 10 * kCanInitBlockSize))
        return kAddressMismatch;
    uint8_t reply[3] = {};
    // One read with a total time-out waits up to 1 s for all three bytes.
    const int n = Handle->Read(reply, sizeof reply, kResetWaitMs);
    if (n <= 0)
        return kCanResetNoAnswer;
    const std::span<const uint8_t> got(reply, static_cast<size_t>(n));
    const std::string line = " CAN-BUS   : " + HexBytes(got);
    int code = kOk;
    // CarrierCheck is set from the first byte even when the answer turns out short or wrong.
    CarrierCheck = reply[0] == 0x30;
    if (n < 3)
        code = kLengthMismatch;
    else if ((reply[0] != 0x30 && reply[0] != 0x40) || reply[1] != 0x0A || reply[2] != 0x0D)
        code = kCanBadResetAnswer;
    // The answer is logged on any failure, or on success when no carrier check is needed; the
    // suffix tells the two kinds apart.
    if (code != kOk || !CarrierCheck)
        Log(line + (CarrierCheck ? " " : " M"));
    return code;
}

int T_CanBus::EnsureCarrier() {
    if (!CarrierCheck)
        return kOk;
    int code = kNoAnswer;
    // At most two passes. Seeing DCD raises RTS and ends with 0. Otherwise the adapter is reset
    // and the result logged, and a successful reset also ends the loop without DCD being read
    // again.
    for (int pass = 0; pass < 2 && code != kOk; ++pass) {
        const bool dcd = Handle->Dcd();
        if (dcd) {
            Handle->SetRts(true);
            code = kOk;
            continue;
        }
        // The status is captured before the reset, so the log shows the lines as they were when
        // the carrier was missing.
        const std::string status = StatusWord(Handle->Cts(), dcd);
        code = ResetAdapter();
        Log("(" + status + " and MS_RLSD_ON)<>MS_RLSD_ON  kod_v=" + std::to_string(code) +
            (code == kCanResetNoAnswer
                 ? "  Ошибка инициализации CAN-контроллера - нет ответа после команды сброс"
                 : "  Ошибка CAN-контроллера - нет несущей"));
    }
    return code;
}

Bytes T_CanBus::ReceiveMessage(double deadlineMs) {
    Bytes got;
    uint8_t byte = 0;
    // Reads one byte at a time with 10 ms reads, pumping events between them. The wait therefore
    // stops within about one read after the deadline, or at 13 bytes.
    while (got.size() < kCanMessageSize && Clock.NowMs() <= deadlineMs) {
        ProcessEvents();
        if (Handle->Read(&byte, 1, 10) == 1)
            got.push_back(byte);
    }
    if (!got.empty())
        Log(TraceLine(TraceDirection::Received, got));
    return got;
}

int T_CanBus::Transact(int expectedLength, int address, const Bytes& payload, Bytes& answer,
                       int route) {
    answer.clear();
    if (!Handle)
        return kPortOpenFailed;
    CanMessage message{};
    // Any error code from building the message is returned unchanged, and nothing is sent.
    if (const int built = NextCanMessage(payload, address, message); built != kOk)
        return built;
    const std::string trace = TraceLine(TraceDirection::Sent, message);
    // Repeats of zero or less still give one attempt.
    const int attempts = Repeats > 0 ? Repeats : 1;
    SetTimeouts(10, 10);
    int state = kNoAnswer;
    // Any state other than kNoAnswer ends the loop, so a failed carrier check or write stops the
    // retries after its pass.
    for (int attempt = 0; attempt < attempts && state == kNoAnswer; ++attempt) {
        // The stop request is checked only from the second attempt on, so the first request is
        // always sent.
        if (attempt > 0 && Stopped()) {
            state = kStoppedByOperator;
            break;
        }
        if (attempt > 0)
            Clock.Pause(100);
        state = EnsureCarrier();
        if (state != kOk) {
            Log(trace + "    ,   ");
            continue;
        }
        Log(trace);
        Progress(attempt);
        // Leftover bytes are read away and the buffer purged, so a stale answer is not taken for
        // this one.
        ReadAway(10);
        Handle->PurgeInput();
        if (!Handle->Write(message.data(), message.size(), 10 * kCanMessageSize)) {
            state = kWriteFailed;
            continue;
        }
        SetTimeouts(10, 10);
        // Timeout is in seconds; for example, 2 gives a 2000 ms wait.
        const double deadline = Clock.NowMs() + Timeout * 1000.0;
        state = kNoAnswer;
        // Answers of another adapter or module, and stale answers, are skipped until the
        // deadline; a wrong data count ends the wait.
        for (;;) {
            const Bytes got = ReceiveMessage(deadline);
            if (got.empty())
                break;
            state = CheckCanAnswer(got, message, expectedLength, answer);
            // Any other check result, such as a message meant for another adapter, keeps the wait
            // going for the next message.
            if (state == kOk || state == kLengthMismatch || Clock.NowMs() > deadline)
                break;
        }
    }
    return state;
}

// Receives one message of up to 13 bytes whatever count is, purges the rest and copies at most
// count bytes. plain is not used.
int T_CanBus::ReadRaw(uint8_t* buffer, int count, bool plain) {
    if (!Handle || count <= 0)
        return 0;
    SetTimeouts(10, 10);
    const double deadline = Clock.NowMs() + Timeout * 1000.0;
    const Bytes got = ReceiveMessage(deadline);
    Handle->PurgeInput();
    const size_t n = std::min(got.size(), static_cast<size_t>(count));
    std::copy_n(got.begin(), n, buffer);
    return static_cast<int>(n);
}

int T_CanBus::WriteRaw(const uint8_t* buffer, int count) {
    if (!Handle || count <= 0)
        return 0;
    // At most one 13-byte message is sent, so count 20 sends and returns 13. A carrier or write
    // failure returns 0.
    const size_t n = std::min(static_cast<size_t>(count), kCanMessageSize);
    const std::string trace = TraceLine(TraceDirection::Sent, std::span<const uint8_t>(buffer, n));
    SetTimeouts(10, 10);
    if (EnsureCarrier() != kOk)
        return 0;
    Log(trace);
    ReadAway(10);
    Handle->PurgeInput();
    return Handle->Write(buffer, n, static_cast<int>(10 * n)) ? static_cast<int>(n) : 0;
}
