// The CAN adapter's 13-byte messages: a request of the exchange turned into one, and the
// check of an answer.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/exchange/frame.h"

inline constexpr size_t kCanMessageSize = 13;
using CanMessage = std::array<uint8_t, kCanMessageSize>;

// Commands of the adapter messages.
inline constexpr uint8_t kCanReadParameter = 0x02;
inline constexpr uint8_t kCanSetAccessLevel = 0x05;
inline constexpr uint8_t kCanReadElement = 0x08;

// The CAN form of a request payload. A direct-form payload (count, command, arguments) goes to
// the module `receiver` through the adapter `adapterNo`; an adapter-form payload (read
// parameter 11h, or 14h passing on a set-access-level 05h or read-element 08h) goes to the
// adapter `receiver`, which passes it on to the module the payload names. Byte 0 the module,
// byte 1 the packet byte (left 0 for Transact), byte 4 the count of the meaningful bytes from
// byte 5 on, byte 5 the adapter, byte 6 the adapter command, then the arguments. 0, or
// kNotForThisLink for a request without a CAN form, kTooMuchData when the arguments do not
// fit.
int BuildCanMessage(std::span<const uint8_t> payload, int receiver, int adapterNo,
                    CanMessage& message);

// Checks a 13-byte answer against its request: the packet bits (5 and 6 of byte 1, else 22),
// the request's adapter (its byte 5) in byte 0 and the module (its byte 0) in byte 5 (else
// 23), the data count in the low 4 bits of byte 4 (expectedLength + 1, else 17;
// expectedLength 0 takes any count). data gets the data bytes from byte 7 on.
int CheckCanAnswer(std::span<const uint8_t> answer, std::span<const uint8_t> request,
                   int expectedLength, Bytes& data);
