// FrameReader: an answer frame collected from pieces, noise dropped, the rest left alone.
#include <gtest/gtest.h>

#include "comm/exchange/frame_reader.h"

namespace {
// Feed returns how many bytes of its piece it took, so only the last piece's count is needed to
// find what is left over. Noise before a frame start, such as the 0x55, is dropped. An
// acknowledgement byte alone is a whole frame and leaves the following 0x10 unused. A 9-byte short
// frame cut after 3 bytes still wants 6, and a long frame stops at its end, leaving two bytes.
TEST(FrameReader, CollectsOneFrameFromPiecesAndLeavesWhatFollows) {
    const Bytes shortFrame = {0x10, 0x03, 0x05, 0x01, 0x02, 0x03, 0x04, 0x12, 0x16};
    struct Case {
        const char* name;
        std::vector<Bytes> pieces;
        Bytes frame;
        size_t wanted;    // after the last piece
        size_t leftOver;  // bytes of the last piece not used
    } const cases[] = {
        {"noise only", {{0x00, 0xFF, 0x7E}}, {}, 1, 0},
        {"noise, then an acknowledgement", {{0x00, 0x33}, {kAckByte, 0x10}}, {kAckByte}, 0, 1},
        {"short frame in three pieces",
         {{0x55, 0x10}, {0x03, 0x05, 0x01}, {0x02, 0x03, 0x04, 0x12, 0x16}},
         shortFrame,
         0,
         0},
        {"short frame cut short", {{0x10, 0x03, 0x05}}, {0x10, 0x03, 0x05}, 6, 0},
        {"long frame wants its length after the header",
         {{0x68, 0x03, 0x03}},
         {0x68, 0x03, 0x03},
         1,
         0},
        {"long frame followed by the next one",
         {{0x68, 0x03, 0x03, 0x68, 0x01, 0x05, 0x07, 0x0D, 0x16, 0xA2, 0xE5}},
         {0x68, 0x03, 0x03, 0x68, 0x01, 0x05, 0x07, 0x0D, 0x16},
         0,
         2},
    };
    for (const Case& c : cases) {
        FrameReader reader;
        size_t used = 0;
        for (const Bytes& piece : c.pieces)
            used = reader.Feed(piece);
        EXPECT_EQ(reader.Frame(), c.frame) << c.name;
        EXPECT_EQ(reader.Wanted(), c.wanted) << c.name;
        EXPECT_EQ(reader.Complete(), c.wanted == 0) << c.name;
        EXPECT_EQ(c.pieces.back().size() - used, c.leftOver) << c.name;
    }
}

// Bytes that start no frame are all taken and none are kept, so even 100000 of them leave the
// reader unstarted and wanting one byte.
TEST(FrameReader, EndlessNoiseKeepsNothing) {
    FrameReader reader;
    const Bytes noise(100000, 0x55);
    EXPECT_EQ(reader.Feed(noise), noise.size());
    EXPECT_FALSE(reader.Started());
    EXPECT_EQ(reader.Wanted(), 1u);
}
}  // namespace
