// CAN adapter messages and the adapter's configuration block, byte for byte.
#include <gtest/gtest.h>

#include "comm/exchange/can_message.h"
#include "comm/exchange/error_text.h"
#include "comm/transport/can_bus.h"

namespace {
// Adapter 5 goes into every fourth byte from 0 to 20, with 0xFF at 24 and 28 and, at 34, the same
// 0x45 that CanBitRateCode gives for 100. Byte 35 makes the block sum to 0 modulo 256: 6×5 + 2×255
// + 0x02 + 0xE0 + 0x45 + 0xBD = 1024 = 4×256.
TEST(CanInitBlock, AdapterNumberFiltersBitRateAndCheckByte) {
    const CanInitBlock block = BuildCanInitBlock(5, 100, 0);
    CanInitBlock expected{};
    for (size_t i : {0, 4, 8, 12, 16, 20})
        expected[i] = 0x05;
    expected[24] = expected[28] = 0xFF;
    expected[32] = 0x02;
    expected[33] = 0xE0;
    expected[34] = 0x45;
    expected[35] = 0xBD;
    EXPECT_EQ(block, expected);
    // Filters kept: the filter bytes stay 0, and the check byte still makes the sum 0.
    const CanInitBlock kept = BuildCanInitBlock(5, 100, 1);
    EXPECT_EQ(kept[24], 0);
    unsigned sum = 0;
    for (uint8_t b : kept)
        sum += b;
    EXPECT_EQ(sum % 256, 0u);
}

// Speeds outside the table, such as 115200 or 125, get 0x41, the same code as 300.
TEST(CanInitBlock, BitRateCodes) {
    const std::pair<int, uint8_t> cases[] = {{300, 0x41}, {150, 0x43},    {100, 0x45}, {50, 0x4B},
                                             {20, 0x5D},  {115200, 0x41}, {125, 0x41}};
    for (const auto& [speed, code] : cases)
        EXPECT_EQ(CanBitRateCode(speed), code) << speed;
}

TEST(CanMessage, RequestsInTheirCanForm) {
    struct Case {
        const char* name;
        Bytes payload;
        int code;
        Bytes message;
    } const cases[] = {
        {"read parameter",
         {0x03, 0x01, 0x01, 0xF0},
         kOk,
         {0x07, 0, 0, 0, 0x04, 0x21, 0x02, 0x01, 0xF0, 0, 0, 0, 0}},
        {"read element",
         {0x05, 0x15, 0x00, 0x03, 0x10, 0x00},
         kOk,
         {0x07, 0, 0, 0, 0x06, 0x21, 0x08, 0x00, 0x03, 0x10, 0x00, 0, 0}},
        {"access level without password",
         {0x02, 0x17, 0x01},
         kOk,
         {0x07, 0, 0, 0, 0x03, 0x21, 0x05, 0x01, 0, 0, 0, 0, 0}},
        {"access level with password",
         {0x06, 0x17, 0x03, 0x12, 0xAB, 0, 0},
         kOk,
         {0x07, 0, 0, 0, 0x07, 0x21, 0x05, 0x03, 0x12, 0xAB, 0, 0, 0}},
        // The adapter forms go to the receiver as the adapter, for the module they name.
        {"adapter form, read parameter",
         {0x04, 0x11, 0x03, 0x01, 0xF0},
         kOk,
         {0x03, 0, 0, 0, 0x04, 0x07, 0x02, 0x01, 0xF0, 0, 0, 0, 0}},
        {"adapter form, read element",
         {0x08, 0x14, 0x06, 0x03, 0x08, 0x00, 0x03, 0x10, 0x00},
         kOk,
         {0x03, 0, 0, 0, 0x06, 0x07, 0x08, 0x00, 0x03, 0x10, 0x00, 0, 0}},
        {"adapter form, access level with password",
         {0x09, 0x14, 0x07, 0x03, 0x05, 0x02, 0x12, 0xAB, 0, 0},
         kOk,
         {0x03, 0, 0, 0, 0x07, 0x07, 0x05, 0x02, 0x12, 0xAB, 0, 0, 0}},
        {"adapter form of several elements",
         {0x07, 0x19, 0x03, 0x00, 0x03, 0x10, 0x00, 0x05},
         kNotForThisLink,
         {}},
        {"adapter passing on another command",
         {0x05, 0x14, 0x03, 0x03, 0x09, 0x01},
         kNotForThisLink,
         {}},
        {"adapter form cut short", {0x01, 0x11}, kNotForThisLink, {}},
        {"too many arguments", {0x08, 0x15, 1, 2, 3, 4, 5, 6, 7}, kTooMuchData, {}},
    };
    // Byte 0 of each payload counts the bytes after it. Eight of them give kTooMuchData, and an
    // adapter form of one byte is refused. In the adapter forms the module named in the payload
    // lands in byte 0 and adapter 7 in byte 5, the reverse of the plain forms. Message contents
    // are checked only on kOk.
    for (const Case& c : cases) {
        CanMessage message{};
        ASSERT_EQ(BuildCanMessage(c.payload, 7, 0x21, message), c.code) << c.name;
        if (c.code == kOk) {
            EXPECT_EQ(Bytes(message.begin(), message.end()), c.message) << c.name;
        }
    }
}

// An answer is checked against its request: byte 0 must equal the request's byte 5 (0x21) and byte
// 5 the request's byte 0 (0x07). Byte 1 must match only in its high bits, so 0xA5 passes for 0xA0
// while 0xC0 fails. An expected length of 0 accepts any data count, but 4 against two data bytes
// fails, as does a 12-byte answer.
TEST(CanMessage, AnswerChecks) {
    const Bytes request = {0x07, 0xA0, 0, 0, 0x04, 0x21, 0x02, 0x01, 0xF0, 0, 0, 0, 0};
    const Bytes good = {0x21, 0xA0, 0, 0, 0x03, 0x07, 0x02, 0x34, 0x12, 0, 0, 0, 0};
    const auto with = [&](size_t at, uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    struct Case {
        const char* name;
        Bytes answer;
        int expectedLength;
        int code;
    } const cases[] = {
        {"good", good, 2, kOk},
        {"any length", good, 0, kOk},
        {"other packet bits", with(1, 0xC0), 2, kCanPacketMismatch},
        {"low packet bits do not count", with(1, 0xA5), 2, kOk},
        {"other adapter", with(0, 0x22), 2, kOtherController},
        {"other module", with(5, 0x08), 2, kOtherController},
        {"other data count", good, 4, kLengthMismatch},
        {"cut short", Bytes(good.begin(), good.begin() + 12), 2, kLengthMismatch},
    };
    // On success, data holds the two bytes after byte 6 of the answer, 0x34 and 0x12.
    for (const Case& c : cases) {
        Bytes data;
        EXPECT_EQ(CheckCanAnswer(c.answer, request, c.expectedLength, data), c.code) << c.name;
        if (c.code == kOk) {
            EXPECT_EQ(data, (Bytes{0x34, 0x12})) << c.name;
        }
    }
}
}  // namespace
