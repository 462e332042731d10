// Taking an archive file into memory and checking its CRC there.
#include "model/flash/archive_image.h"

#include <filesystem>

#include "model/flash/archive_layout.h"
#include "model/flash/crc16.h"
#include "platform/files.h"

ArchiveImage LoadArchiveImage(const std::string& path) {
    ArchiveImage image;
    image.Path = path;
    std::error_code ec;
    // With the error_code overload, a failing filesystem query does not throw. A directory or
    // missing path returns with Loaded false and empty Bytes.
    if (!std::filesystem::is_regular_file(Utf8Path(path), ec))
        return image;
    if (auto bytes = ReadWholeFile(path)) {
        image.Bytes = std::move(*bytes);
        image.Loaded = true;
    }
    return image;
}

bool ArchiveImageIntact(const ArchiveImage& image) {
    ArchiveHeaders h;
    // Only as many bytes as the file has are given to the header parser, so a short image can
    // still be judged.
    const size_t n = std::min(image.Bytes.size(), kHeadersSize);
    ParseArchiveHeaders(std::span(image.Bytes.data(), n), h);
    // An image without the CRC mark counts as intact. With the mark, the CRC over the whole image
    // must come to 0.
    return !h.HasCrcMark() || Crc16Update(kCrc16Start, image.Bytes) == 0;
}
