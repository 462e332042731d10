// FrameReader: collects one answer frame from a byte stream as its pieces arrive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "comm/exchange/frame.h"

// Every stream transport reads its answers through one of these: bytes before a start byte
// are dropped as noise, and Wanted says how many more bytes the frame needs, so a reader asks
// the line for exactly those instead of waiting for a time-out to end a complete frame.
// A frame is at most 261 bytes (a long frame's length byte + 6), so the buffer is bounded.
class FrameReader {
  public:
    // Takes bytes as they arrive and returns how many of them it used (noise included);
    // bytes after a complete frame are left to the caller.
    size_t Feed(std::span<const uint8_t> bytes);
    // Bytes still wanted for a complete frame: at least 1 while no start byte has come,
    // 0 once the frame is complete.
    size_t Wanted() const;
    bool Started() const { return !frame_.empty(); }
    bool Complete() const { return Started() && Wanted() == 0; }
    // The frame collected so far, from its start byte on.
    const Bytes& Frame() const { return frame_; }
    void Reset() { frame_.clear(); }

  private:
    Bytes frame_;
};
