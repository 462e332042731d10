// An archive file taken into memory once, so that its integrity check, its headers and its
// blocks are all read from the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ArchiveImage {
    std::string Path;
    std::vector<uint8_t> Bytes;
    bool Loaded = false;  // false when the path is not a regular file or cannot be read
};

ArchiveImage LoadArchiveImage(const std::string& path);

// False only for an image that carries the CRC mark and whose CRC is not 0.
bool ArchiveImageIntact(const ArchiveImage& image);
