// FrameReader: noise skipping and the count of bytes an answer frame still needs.
#include "comm/exchange/frame_reader.h"

size_t FrameReader::Feed(std::span<const uint8_t> bytes) {
    size_t used = 0;
    for (const uint8_t b : bytes) {
        if (Complete())
            break;
        ++used;
        if (frame_.empty() && !IsAnswerStart(b))
            continue;
        frame_.push_back(b);
    }
    return used;
}

size_t FrameReader::Wanted() const {
    return FrameBytesMissing(frame_);
}
