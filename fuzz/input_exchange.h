// An exchange without a line for the fuzz targets: every request is answered with the next
// piece of the input (a length byte, then that many data bytes); no answer once it is used up.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "comm/exchange/base_obmen.h"
#include "comm/link/custom_link.h"

class InputExchange : public TBase_Obmen {
  public:
    InputExchange(const TUDPLink& link, const uint8_t* data, size_t size)
        : TBase_Obmen(link), link_(link), data_(data), left_(size) {}

    const TCustomLink& Link() const override { return link_; }

  protected:
    int InitLine(int&) override { return kOk; }
    int DrainInput() override { return kOk; }
    int SendReceive(const Bytes&, Bytes& answer, int, int, int, int, int) override {
        answer.clear();
        if (left_ == 0)
            return kNoAnswer;
        const size_t length = std::min<size_t>(data_[0], left_ - 1);
        answer.assign(data_ + 1, data_ + 1 + length);
        data_ += 1 + length;
        left_ -= 1 + length;
        return kOk;
    }
    int Open(std::string&) override { return kOk; }
    void Close() override {}
    int ReadRaw(uint8_t*, int, bool) override { return 0; }
    int WriteRaw(const uint8_t*, int count) override { return count; }

  private:
    const TUDPLink link_;
    const uint8_t* data_;
    size_t left_;
};
