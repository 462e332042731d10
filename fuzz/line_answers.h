// A device on the far end of an in-process serial line whose answers are the fuzz input: each
// answer is a length byte and that many bytes, and the next one arrives whenever the program
// finds the line empty; what the program sent is read away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/fake_serial_port.h"

class LineAnswers {
  public:
    // Answers from data on the far end (pair.b) of pair; set before pair.a is handed over.
    LineAnswers(FakeSerialPair& pair, const uint8_t* data, size_t size) : far_(pair.b.get()) {
        for (size_t i = 0; i < size;) {
            const size_t n = std::min<size_t>(data[i], size - i - 1);
            answers_.emplace_back(data + i + 1, data + i + 1 + n);
            i += 1 + n;
        }
        pair.a->OnIdle = [this] { Answer(); };
    }

  private:
    void Answer() {
        uint8_t sink[256];
        while (far_->Read(sink, sizeof sink, 0) > 0) {
        }
        if (next_ < answers_.size()) {
            const std::vector<uint8_t>& answer = answers_[next_++];
            far_->Write(answer.data(), answer.size(), 0);
        }
    }

    FakeSerialPort* far_;
    std::vector<std::vector<uint8_t>> answers_;
    size_t next_ = 0;
};
