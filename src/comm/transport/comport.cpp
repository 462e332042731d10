// T_Comport: serial line set-up, sending with repetition and exact-length receiving.
#include "comm/transport/comport.h"

#include <algorithm>

#include "comm/exchange/frame_reader.h"
#include "comm/exchange/hex_trace.h"
#include "comm/serial/system_port.h"
#include "platform/event_pump.h"

namespace {
// Converts ContinuationWait, a fraction of a day, to milliseconds; 50 / kMsPerDay comes out as 50
// ms.
constexpr double kMsPerDay = 86400000.0;
}  // namespace

SerialOpener ComPortOpener(ComPortMap ports) {
    // The map is moved into the lambda, so each opener holds its own map and resolves COMn to a
    // device every time Open runs.
    return [ports = std::move(ports)](int com) { return OpenSystemPort(DeviceForCom(ports, com)); };
}

T_Comport::T_Comport(const TRSLink& link, SerialOpener opener, LineClock& clock)
    : TBase_Obmen(link), Settings(link), Clock(clock), opener_(std::move(opener)) {}

T_Comport::~T_Comport() {
    Close();
}

void T_Comport::SetTimeouts(int readTotalMs, int writePerByteMs) {
    readTimeoutMs_ = readTotalMs;
    writePerByteMs_ = writePerByteMs;
}

int T_Comport::InitLine(int& writeTimeoutPerByte) {
    // Starts from the default format. Settings.Speed is used only if kBaudRates lists it;
    // otherwise the default baud stays.
    format_ = SerialFormat{};
    if (std::find(std::begin(kBaudRates), std::end(kBaudRates), Settings.Speed) !=
        std::end(kBaudRates))
        format_.baud = Settings.Speed;
    // The port is configured twice with a 100 ms pause: first with defaults at the link's speed,
    // then with the line kind's settings.
    Handle->Configure(format_);
    Clock.Pause(100);
    // A CAN line always runs at 115200 with CTS flow whatever the link speed; other lines take
    // their stop bits from Settings.
    if (LineKind == kLineCan) {
        format_.baud = 115200;
        format_.ctsFlow = true;
    } else {
        format_.twoStopBits = Settings.StopBits == sb20;
    }
    Handle->Configure(format_);
    // Only kLineOther drops DTR and RTS; other kinds keep what Configure set.
    if (LineKind == kLineOther) {
        Handle->SetDtr(false);
        Handle->SetRts(false);
    }
    // The default of 500 ms per byte; T_CanBus overwrites it with 10 after calling this.
    writeTimeoutPerByte = 500;
    return kOk;
}

int T_Comport::ReadAway(int readTimeoutMs) {
    // The deadline is at least 1 s even when Timeout is 0 or negative. The loop stops at the first
    // read that gets no byte, so a silent line ends after one read time-out, such as 10 ms.
    const double deadline = Clock.NowMs() + std::max(Timeout, 1) * 1000.0;
    int count = 0;
    uint8_t byte = 0;
    while (Clock.NowMs() <= deadline && Handle->Read(&byte, 1, readTimeoutMs) == 1)
        ++count;
    return count;
}

int T_Comport::DrainInput() {
    // The 2 ms pause lets bytes still in flight arrive before the drain.
    Clock.Pause(2);
    const int dropped = ReadAway(10);
    if (dropped > 0)
        Log(DroppedLine(dropped));
    return kOk;
}

void T_Comport::ReadEcho(size_t count) {
    // Reads up to count echoed bytes within 1 s at 50 ms per read. The result is logged even when
    // empty and is not compared with the frame.
    Bytes echo;
    const double deadline = Clock.NowMs() + 1000;
    uint8_t byte = 0;
    while (echo.size() < count && Clock.NowMs() <= deadline) {
        if (Handle->Read(&byte, 1, 50) == 1)
            echo.push_back(byte);
    }
    Log("2x " + HexBytes(echo));
}

int T_Comport::SendReceive(const Bytes& frame, Bytes& answer, int packetNo, int address,
                           int frameKind, int route, int expectedLength) {
    answer.clear();
    if (!Handle)
        return kPortOpenFailed;
    const std::string trace = TraceLine(TraceDirection::Sent, frame);
    // RS-485 lines get a 5 ms pause before sending.
    if (LineKind == kLine485)
        Clock.Pause(5);
    // 500 ms per byte makes the write limit scale with the frame; a 10-byte frame gets 5000 ms.
    SetTimeouts(500, 500);
    const int attempts = Repeats > 0 ? Repeats : 1;
    int code = kNoAnswer;
    ProcessEvents();
    for (int attempt = 0; attempt < attempts && code == kNoAnswer; ++attempt) {
        if (attempt > 0)
            Clock.Pause(100);
        code = DrainInput();
        ProcessEvents();
        if (Stopped()) {
            code = kStoppedByOperator;
            break;
        }
        Log(trace);
        Progress(attempt);
        if (code != kOk)
            break;
        if (!Handle->Write(frame.data(), frame.size(),
                           writePerByteMs_ * static_cast<int>(frame.size()))) {
            code = kWriteFailed;
            break;
        }
        // On an echoing line the frame's own bytes are consumed first, so they are not parsed as
        // the answer.
        if (EchoLine < 0)
            ReadEcho(frame.size());
        // Only a kNoAnswer result retries; any other code, including a failed check, ends the
        // loop.
        code = Receive(true, true, answer, packetNo, address, frameKind, route, expectedLength);
    }
    return code;
}

int T_Comport::Receive(bool first, bool check, Bytes& answer, int packetNo, int address,
                       int frameKind, int route, int expectedLength) {
    std::string trace = TraceLine(TraceDirection::Received);
    answer.clear();
    SetTimeouts(50, 500);
    // The first frame waits Timeout seconds. Later frames wait ContinuationWait days converted to
    // ms when it is set, for example 50 / kMsPerDay gives 50 ms.
    const double waitMs =
        !first && ContinuationWait > 0 ? ContinuationWait * kMsPerDay : Timeout * 1000.0;
    const double deadline = Clock.NowMs() + waitMs;
    FrameReader reader;
    uint8_t chunk[256];
    // Each read asks for no more than FrameReader still wants and no more than the 256-byte chunk,
    // so bytes past the frame stay in the driver.
    while (reader.Wanted() > 0 && Clock.NowMs() <= deadline) {
        ProcessEvents();
        const int n = Handle->Read(chunk, std::min(reader.Wanted(), sizeof chunk), readTimeoutMs_);
        // A port error ends the wait at once, while an empty read just loops on until the
        // deadline.
        if (n < 0)
            break;
        if (n == 0)
            continue;
        const std::span<const uint8_t> got(chunk, static_cast<size_t>(n));
        trace += HexBytes(got);
        reader.Feed(got);
    }
    const Bytes& kept = reader.Frame();
    if (kept.empty()) {
        Log(trace);
        return kNoAnswer;
    }
    int code = kOk;
    // A lone ACK or NAK byte gets its own code, but when check is set, CheckAnswer's result
    // replaces it.
    if (kept.size() == 1 && kept[0] == kAckByte)
        code = kPositiveAck;
    else if (kept.size() == 1 && kept[0] == kNakByte)
        code = kNegativeAck;
    // Unchecked frames are left to the caller as they are; bytes after them stay on the line,
    // since they may be the next frame that ReadRaw collects.
    if (check)
        code = CheckAnswer(kept, answer, packetNo, address, frameKind, route, expectedLength);
    else
        answer = kept;
    Log(trace);
    return code;
}

int T_Comport::Open(std::string& portText) {
    Close();
    // portText names the COM number even when the open fails.
    portText = "COM" + std::to_string(Settings.COM);
    Handle = opener_(Settings.COM);
    if (!Handle)
        return kPortOpenFailed;
    int writePerByte = 500;
    const int code = InitLine(writePerByte);
    // After InitLine, reads wait 120 ms and writes use InitLine's per-byte value.
    SetTimeouts(120, writePerByte);
    Handle->PurgeInput();
    return code;
}

void T_Comport::Close() {
    if (!Handle)
        return;
    // CTS flow is cleared and the format applied again before the port object is released and
    // destroyed.
    format_.ctsFlow = false;
    Handle->Configure(format_);
    Handle.reset();
}

int T_Comport::ReadRaw(uint8_t* buffer, int count, bool plain) {
    if (!Handle || count <= 0)
        return 0;
    if (plain) {
        Bytes got;
        const double deadline = Clock.NowMs() + Timeout * 1000.0;
        uint8_t byte = 0;
        // Plain mode reads raw bytes up to count within Timeout seconds, with no framing.
        while (static_cast<int>(got.size()) < count && Clock.NowMs() <= deadline) {
            ProcessEvents();
            if (Handle->Read(&byte, 1, 50) == 1)
                got.push_back(byte);
        }
        if (!got.empty())
            Log(TraceLine(TraceDirection::Received, got));
        std::copy(got.begin(), got.end(), buffer);
        return static_cast<int>(got.size());
    }
    Bytes all;
    Bytes frame;
    bool first = true;
    // Stops once the caller's buffer is full, so a line that never falls silent ends too.
    while (static_cast<int>(all.size()) < count &&
           Receive(first, false, frame, 0, 0, FrameKind, kRoutePlain, 0) != kNoAnswer) {
        all.insert(all.end(), frame.begin(), frame.end());
        if (first)
            ContinuationWait = 50 / kMsPerDay;
        first = false;
    }
    // The last frame can overrun count, and the excess is dropped.
    const size_t n = std::min(all.size(), static_cast<size_t>(count));
    std::copy_n(all.begin(), n, buffer);
    return static_cast<int>(n);
}

int T_Comport::WriteRaw(const uint8_t* buffer, int count) {
    if (!Handle || count <= 0)
        return 0;
    std::string trace = TraceLine(TraceDirection::Sent,
                                  std::span<const uint8_t>(buffer, static_cast<size_t>(count)));
    if (LineKind == kLine485)
        Clock.Pause(5);
    SetTimeouts(500, 500);
    // Bytes already waiting are read away before the send, and their count is appended to the
    // trace.
    const int waiting = ReadAway(readTimeoutMs_);
    if (waiting > 0)
        trace += "       " + std::to_string(waiting);
    Handle->PurgeInput();
    Log(trace);
    // count is returned only when the whole buffer was written; otherwise the result is 0.
    if (!Handle->Write(buffer, static_cast<size_t>(count), writePerByteMs_ * count))
        return 0;
    if (EchoLine < 0)
        ReadEcho(static_cast<size_t>(count));
    return count;
}
