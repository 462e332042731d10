// In-memory null-modem port pair for tests and fuzzing.
#include "platform/fake_serial_port.h"

#include <algorithm>

// State both ends share. Index 0 is end a and index 1 is end b. Each array slot holds what that
// end set, so an end reads the other index to see its peer's lines.
struct FakeSerialPort::Shared {
    std::shared_ptr<FakeLineClock> clock;
    std::deque<uint8_t> input[2];  // bytes waiting at each end
    bool dtr[2] = {false, false};
    bool rts[2] = {false, false};
    bool brk[2] = {false, false};
    std::function<void()> watch[2];  // told when the other end changes a line

    // Stores side's line and calls the other side's watcher only when the value really changed,
    // after storing it. Setting the same level twice stays silent.
    void Set(bool (&lines)[2], int side, bool on) {
        const bool changed = lines[side] != on;
        lines[side] = on;
        if (changed && watch[1 - side])
            watch[1 - side]();
    }
};

FakeSerialPort::FakeSerialPort(std::shared_ptr<Shared> shared, int side)
    : shared_(std::move(shared)), side_(side) {}

bool FakeSerialPort::Configure(const SerialFormat& format) {
    format_ = format;
    return true;
}

// When fewer than count bytes wait, OnIdle runs once first so a simulated device can answer. The
// read then takes what is there. A short read moves the shared clock by the whole time-out: asking
// 4 bytes with 1 waiting returns 1 and adds timeoutMs.
int FakeSerialPort::Read(uint8_t* buffer, size_t count, int timeoutMs) {
    auto& in = shared_->input[side_];
    if (in.size() < count && OnIdle)
        OnIdle();
    const size_t n = std::min(count, in.size());
    std::copy_n(in.begin(), n, buffer);
    in.erase(in.begin(), in.begin() + static_cast<long>(n));
    if (n < count)
        shared_->clock->Advance(timeoutMs);
    return static_cast<int>(n);
}

// Never blocks. The bytes go straight onto the other end's queue.
bool FakeSerialPort::Write(const uint8_t* buffer, size_t count, int timeoutMs) {
    if (FailWrites)
        return false;
    auto& out = shared_->input[1 - side_];
    out.insert(out.end(), buffer, buffer + count);
    return true;
}

void FakeSerialPort::Inject(const uint8_t* bytes, size_t count) {
    auto& in = shared_->input[side_];
    in.insert(in.end(), bytes, bytes + count);
}

size_t FakeSerialPort::Pending() const {
    return shared_->input[side_].size();
}
void FakeSerialPort::PurgeInput() {
    shared_->input[side_].clear();
}
void FakeSerialPort::SetDtr(bool on) {
    shared_->Set(shared_->dtr, side_, on);
}
void FakeSerialPort::SetRts(bool on) {
    shared_->Set(shared_->rts, side_, on);
}
void FakeSerialPort::SetBreak(bool on) {
    shared_->Set(shared_->brk, side_, on);
}
void FakeSerialPort::WatchLines(std::function<void()> onChange) {
    shared_->watch[side_] = std::move(onChange);
}
// These three look at the peer's slots: its break, its RTS as CTS and its DTR as DCD.
bool FakeSerialPort::BreakSeen() const {
    return shared_->brk[1 - side_];
}
bool FakeSerialPort::Cts() {
    return shared_->rts[1 - side_];
}
bool FakeSerialPort::Dcd() {
    return shared_->dtr[1 - side_];
}

// Both ends hold the same Shared, and pair.clock is the very clock their reads advance.
FakeSerialPair MakeFakeSerialPair() {
    auto shared = std::make_shared<FakeSerialPort::Shared>();
    shared->clock = std::make_shared<FakeLineClock>();
    FakeSerialPair pair;
    pair.clock = shared->clock;
    pair.a = std::make_unique<FakeSerialPort>(shared, 0);
    pair.b = std::make_unique<FakeSerialPort>(shared, 1);
    return pair;
}
