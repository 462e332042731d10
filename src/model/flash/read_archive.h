// Reading the records of blocks of an archive file for a period.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/flash/archive_image.h"
#include "platform/date_time.h"

// Raised when the file ends before the headers, blocks or records it announces.
struct ArchiveReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The records read, in file order; the three lists have the same length.
struct ArchiveReading {
    std::vector<TDateTime> Times;
    std::vector<double> Values;
    std::vector<uint16_t> Statuses;
    // Minutes between records: the block's step for kind 3, else 30; 0 when no block was read.
    int StepMinutes = 0;

    size_t Count() const { return Times.size(); }
};

// The blocks of several ids read in one pass over a file.
struct ArchiveBlocksReading {
    std::map<uint16_t, ArchiveReading> Blocks;  // the first block of each id found
    // "Read beyond end of file: …" when the file ended before every id was found.
    std::string Failure;

    // The records of the block with the id; none when the file has no such block. Throws
    // ArchiveReadError when the file ended before the block was found.
    const ArchiveReading& Block(uint16_t id) const;
};

// The records of the first block of each id whose times fall into [from, to] (to = 0: no
// upper bound). Files of the old layout, a missing block and a file that could not be read
// give no records. In files with BCD times the block time is the last record's and every
// record the block holds is dated back from it, also when it holds more than its Depth.
// The file is read up to the last wanted block only.
ArchiveBlocksReading ReadArchiveBlocks(const ArchiveImage& file, const std::set<uint16_t>& ids,
                                       int kind, TDateTime from, TDateTime to);

// The records of one block of the named file, as ReadArchiveBlocks reads them. Throws
// ArchiveReadError when the file is shorter than it announces before that block.
ArchiveReading ReadArchiveFile(const std::string& fileName, uint16_t blockId, int kind,
                               TDateTime from, TDateTime to);
