// CRC-16 of archive files (reflected polynomial 0x8408, start 0xFFFF, no final XOR).
#pragma once

#include <cstdint>
#include <span>

// Continues a CRC over more bytes; start with kCrc16Start.
inline constexpr uint16_t kCrc16Start = 0xFFFF;
uint16_t Crc16Update(uint16_t crc, std::span<const uint8_t> bytes);
