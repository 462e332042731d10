// Sequential reading of an archive file's headers, blocks and records.
#include "model/flash/archive_file_reader.h"

// Fits compares n with the bytes left after pos_, so pos_ never passes the end, and a refused Take
// leaves pos_ where it was.
std::span<const uint8_t> ArchiveFileReader::Take(size_t n) {
    if (!Fits(n))
        return {};
    const std::span<const uint8_t> taken = bytes_.subspan(pos_, n);
    pos_ += n;
    return taken;
}

bool ArchiveFileReader::ReadHeaders(ArchiveHeaders& out) {
    const bool complete = Fits(kHeadersSize);
    // When the headers are cut short, the rest of the file is taken instead, so the parser still
    // sees what is there and the reader ends at the file's end. For example, with 10 bytes left, n
    // = 10.
    const size_t n = complete ? kHeadersSize : bytes_.size() - pos_;
    ParseArchiveHeaders(Take(n), out);
    return complete;
}

bool ArchiveFileReader::ReadBlockHeader(BlockHeader& out) {
    const std::span<const uint8_t> bytes = Take(kBlockHeaderSize);
    // An empty span means fewer than kBlockHeaderSize bytes were left, and the parser is then not
    // called.
    return !bytes.empty() && ParseBlockHeader(bytes, out);
}

bool ArchiveFileReader::SkipRecords(int32_t count) {
    if (count <= 0)
        return true;
    // The product is formed in 64 bits, so a large count cannot wrap to a small size before Fits
    // sees it.
    const uint64_t bytes = static_cast<uint64_t>(count) * kRecordSize;
    if (!Fits(bytes))
        return false;
    pos_ += static_cast<size_t>(bytes);
    return true;
}

bool ArchiveFileReader::ReadRecords(int32_t count, std::vector<ArchiveRecord>& out) {
    // Emptied first, so a false return or a count of zero or less leaves no records from an
    // earlier call.
    out.clear();
    if (count <= 0)
        return true;
    const uint64_t size = static_cast<uint64_t>(count) * kRecordSize;
    // Checked before reserve, so a forged count cannot make the vector allocate more than the file
    // holds.
    if (!Fits(size))
        return false;
    const std::span<const uint8_t> bytes = Take(static_cast<size_t>(size));
    out.reserve(static_cast<size_t>(count));
    // bytes.size() is exactly count * kRecordSize, so the loop parses count records, each from its
    // own fixed-size slice.
    for (size_t i = 0; i < bytes.size(); i += kRecordSize)
        out.push_back(ParseRecord(bytes.subspan(i).first<kRecordSize>()));
    return true;
}
