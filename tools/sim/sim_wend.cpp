// The simulated 15 line multiplexer: channel numbers clocked on the modem lines, one bus a
// channel.
#include "sim_wend.h"

namespace sim {

SimWendLine::SimWendLine(std::map<int, SimConfig> channels, bool echo)
    : pair_(MakeFakeSerialPair()), echo_(echo) {
    for (auto& [number, config] : channels)
        buses_[number].device = std::make_unique<SimDevice>(std::move(config));
    pair_.b->WatchLines([this] { LinesChanged(); });
    pair_.a->OnIdle = [this] { Serve(); };
}

std::unique_ptr<SerialPort> SimWendLine::TakePort() {
    return std::move(pair_.a);
}

long long SimWendLine::Requests(int channel) const {
    const auto found = buses_.find(channel);
    return found == buses_.end() ? 0 : found->second.device->Counters().requests;
}

void SimWendLine::LinesChanged() {
    FakeSerialPort& port = *pair_.b;
    // On the multiplexer's side the computer's DTR shows as DCD and its RTS as CTS; the previous
    // levels are kept so only edges act below.
    const bool dtr = port.Dcd(), rts = port.Cts(), brk = port.BreakSeen();
    const bool dtrRose = dtr && !dtr_, dtrFell = !dtr && dtr_;
    const bool rtsRose = rts && !rts_, breakEnded = !brk && brk_;
    dtr_ = dtr;
    rts_ = rts;
    brk_ = brk;
    // DTR falling while RTS is low starts a new channel number and drops any partial bits.
    if (dtrFell && !rts) {
        phase_ = Phase::ShiftIn;
        bits_.clear();
    } else if (rtsRose && !dtr) {
        // A clock pulse with DTR low is a bit of a channel number (the first one may come
        // without a falling DTR, when DTR was never raised).
        if (phase_ != Phase::ShiftIn) {
            phase_ = Phase::ShiftIn;
            bits_.clear();
        }
        // Bits after the eighth are ignored until DTR rises.
        if (bits_.size() < 8)
            bits_ += brk ? '0' : '1';
    } else if (phase_ == Phase::ShiftIn && dtrRose && bits_.size() == 8) {
        clocked_.push_back(bits_);
        // The bits read as binary, most significant first: "00000101" gives 5, so the reply is 5
        // with channel 5 present, else ~5 = 0xFA.
        const auto number = static_cast<uint8_t>(std::stoi(bits_, nullptr, 2));
        latched_ = buses_.count(number) != 0 ? number : -1;
        reply_ = latched_ >= 0 ? number : static_cast<uint8_t>(~number);
        replyBit_ = 0;
        phase_ = Phase::ShiftOut;
        // The reply's top bit shows at once; each later break end moves to the next bit, 0x80 >>
        // replyBit_.
        port.SetRts((reply_ & 0x80) != 0);
    } else if (phase_ == Phase::ShiftOut && breakEnded && ++replyBit_ < 8) {
        port.SetRts((reply_ & (0x80 >> replyBit_)) != 0);
    } else if (phase_ == Phase::ShiftOut && dtrRose) {
        phase_ = Phase::Idle;
        port.SetRts(false);
        // An unknown number leaves the previous selection in place.
        if (latched_ >= 0)
            selected_ = latched_;
    }
}

void SimWendLine::Serve() {
    uint8_t buffer[512];
    int n = 0;
    // Reading with timeout 0 drains whatever is pending; bytes are counted and echoed even with no
    // channel selected, but only the selected bus's framer gets them.
    while ((n = pair_.b->Read(buffer, sizeof buffer, 0)) > 0) {
        received_ += static_cast<size_t>(n);
        if (echo_)
            pair_.b->Write(buffer, static_cast<size_t>(n), 0);
        const auto bus = buses_.find(selected_);
        if (bus != buses_.end())
            bus->second.framer.Feed(buffer, static_cast<size_t>(n));
    }
    const auto bus = buses_.find(selected_);
    if (bus == buses_.end())
        return;
    // Answers go out only after all pending input has been fed.
    for (const Bytes& answer : bus->second.device->AnswerStream(bus->second.framer))
        pair_.b->Write(answer.data(), answer.size(), 0);
}

}  // namespace sim
