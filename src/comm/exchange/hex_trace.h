// Trace text of bytes: each byte as two upper-case hexadecimal digits and a blank.
#pragma once

#include <cstdint>
#include <span>
#include <string>

std::string HexBytes(std::span<const uint8_t> bytes);

// Which way the traced bytes went.
enum class TraceDirection { Sent, Received };

// The trace line of bytes on the line: ">> " (sent) or "<< " (received) followed by the
// bytes in hex. Every transport builds its request and answer lines with it and may append
// its own remarks.
std::string TraceLine(TraceDirection direction, std::span<const uint8_t> bytes = {});

// The trace line that tells how many stale bytes a transport read away before a request.
std::string DroppedLine(int count);
