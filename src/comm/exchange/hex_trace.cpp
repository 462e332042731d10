// Trace text of bytes for the exchange log.
#include "comm/exchange/hex_trace.h"

// Every byte takes three characters, and a blank follows even the last one: {0Ah, FFh} gives "0A
// FF ".
std::string HexBytes(std::span<const uint8_t> bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
        text += ' ';
    }
    return text;
}

std::string TraceLine(TraceDirection direction, std::span<const uint8_t> bytes) {
    return (direction == TraceDirection::Sent ? ">> " : "<< ") + HexBytes(bytes);
}

// The count is indented by seven blanks.
std::string DroppedLine(int count) {
    return "       " + std::to_string(count);
}
