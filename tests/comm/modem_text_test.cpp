// The modem dialogue's texts: result codes of answer lines, the dial wait, the masked PIN.
#include <gtest/gtest.h>

#include "comm/transport/modem.h"

namespace {
// Matching ignores case, and RING and RINGING get different codes. Lines that match nothing, even
// an empty one, get 3, the same code as NO CARRIER.
TEST(ModemText, AnswerCodeOfALine) {
    const std::pair<const char*, int> cases[] = {
        {"OK", 0},      {"ok", 0},           {"CONNECT 9600", 1}, {"NO CARRIER", 3},
        {"ERROR", 4},   {"NO DIAL TONE", 6}, {"BUSY", 7},         {"NO ANSWER", 8},
        {"RINGING", 9}, {"RING", 2},         {"CARRIER", 1},      {"+CSQ: 21,99", 3},
        {"", 3},
    };
    for (const auto& [line, code] : cases)
        EXPECT_EQ(AnswerCode(line), code) << line;
}

// Where no S7 value counts, the wait is the modem timeout raised to at least 35 and cut to 300, so
// 20 gives 35 and 400 gives 300. ATS7=60 gives 70, and ATS7=400 is cut to 300.
TEST(ModemText, DialWait) {
    struct Case {
        const char* commands;
        int modemTimeout;
        int seconds;
    } const cases[] = {
        {"ATS7=60", 30, 70},      {"ATS7=400", 500, 300}, {"", 20, 35},
        {"ATZ\rats7=45", 50, 50}, {"ATZ", 40, 40},        {"", 400, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialWaitSeconds(c.commands, c.modemTimeout), c.seconds) << c.commands;
}

// Each digit after +CPIN= becomes one star whatever the command's case, while a query or any other
// command passes through unchanged.
TEST(ModemText, PinIsMaskedInTheTrace) {
    EXPECT_EQ(MaskedCommand("AT +CPIN=1234"), "AT +CPIN=****");
    EXPECT_EQ(MaskedCommand("at+cpin=98765"), "at+cpin=*****");
    EXPECT_EQ(MaskedCommand("AT +CPIN?"), "AT +CPIN?");
    EXPECT_EQ(MaskedCommand("ATD5551234"), "ATD5551234");
}
}  // namespace
