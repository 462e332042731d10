// Sequential reading of an archive file's headers, blocks and records, within its size.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/flash/archive_layout.h"

// Reads from bytes that the caller keeps alive while the reader is used. Every read first
// checks that the bytes still hold what it needs, so a forged count never makes it allocate
// or step beyond the file.
class ArchiveFileReader {
  public:
    explicit ArchiveFileReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    // Parses what the bytes hold of the two headers; false when they are shorter than both.
    bool ReadHeaders(ArchiveHeaders& out);
    uint64_t Size() const { return bytes_.size(); }
    bool ReadBlockHeader(BlockHeader& out);
    // A count of zero or less has no records. False when the file is too short.
    bool SkipRecords(int32_t count);
    bool ReadRecords(int32_t count, std::vector<ArchiveRecord>& out);

  private:
    bool Fits(uint64_t n) const { return n <= bytes_.size() - pos_; }
    // The next n bytes; empty when fewer are left.
    std::span<const uint8_t> Take(size_t n);

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};
