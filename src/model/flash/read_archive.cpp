// Reading the records of blocks of an archive file for a period.
#include "model/flash/read_archive.h"

#include <cmath>

#include "model/flash/archive_file_reader.h"
#include "model/flash/archive_time.h"
#include "model/flash/archive_value.h"

namespace {
// Interval archives: the block step in minutes, computed in single precision.
int IntervalMinutes(float step) {
    float minutes = step * 1440.0f;
    if (!std::isfinite(minutes) || std::fabs(minutes) > 1e9f)
        return 0;
    return static_cast<int>(std::lround(minutes));
}

bool InWindow(TDateTime t, TDateTime from, TDateTime to) {
    return from <= t && (to == 0 || t <= to);
}

void Emit(ArchiveReading& out, TDateTime t, const ArchiveRecord& rec) {
    out.Times.push_back(t);
    out.Values.push_back(DecodeArchiveValue(rec.ValueBits));
    out.Statuses.push_back(rec.Status);
}

// Dates the block's records and keeps those inside [from, to].
ArchiveReading DateRecords(const BlockHeader& block, const std::vector<ArchiveRecord>& records,
                           bool bcd, int kind, TDateTime from, TDateTime to) {
    ArchiveReading out;
    TDateTime t = NormaliseTime(kind, DecodeArchiveTime(block.BlockTime, bcd));
    out.StepMinutes = kind == 3 ? IntervalMinutes(block.Step) : 30;
    if (kind == 4 && bcd)
        t -= 1.0 / 48;

    if (!bcd) {
        for (const ArchiveRecord& rec : records) {
            if (InWindow(t, from, to))
                Emit(out, t, rec);
            t = NormaliseTime(kind, StepTime(kind, t, false, block.Step));
        }
        return out;
    }
    std::vector<TDateTime> times(records.size(), 0.0);
    for (size_t i = records.size(); i-- > 0;) {
        if (InWindow(t, from, to))
            times[i] = t;
        t = NormaliseTime(kind, StepTime(kind, t, true, block.Step));
    }
    for (size_t i = 0; i < records.size(); ++i) {
        if (times[i] != 0)
            Emit(out, times[i], records[i]);
    }
    return out;
}
}  // namespace

const ArchiveReading& ArchiveBlocksReading::Block(uint16_t id) const {
    static const ArchiveReading kNone;
    const auto found = Blocks.find(id);
    if (found != Blocks.end())
        return found->second;
    if (!Failure.empty())
        throw ArchiveReadError(Failure);
    return kNone;
}

ArchiveBlocksReading ReadArchiveBlocks(const ArchiveImage& file, const std::set<uint16_t>& ids,
                                       int kind, TDateTime from, TDateTime to) {
    ArchiveBlocksReading out;
    if (!file.Loaded || ids.empty())
        return out;
    const std::string failure = "Read beyond end of file: " + file.Path;
    ArchiveFileReader reader(file.Bytes);
    ArchiveHeaders h;
    if (!reader.ReadHeaders(h)) {
        out.Failure = failure;
        return out;
    }
    if (!h.IsCurrentLayout())
        return out;

    std::vector<ArchiveRecord> records;
    for (int32_t i = 0; i < h.BlockCount && out.Blocks.size() < ids.size(); ++i) {
        BlockHeader block;
        if (!reader.ReadBlockHeader(block)) {
            out.Failure = failure;
            break;
        }
        const bool wanted = ids.count(block.BlockId) && !out.Blocks.count(block.BlockId);
        if (!wanted) {
            if (!reader.SkipRecords(block.RecordCount)) {
                out.Failure = failure;
                break;
            }
            continue;
        }
        if (!reader.ReadRecords(block.RecordCount, records)) {
            out.Failure = failure;
            break;
        }
        out.Blocks.emplace(block.BlockId, DateRecords(block, records, h.IsBcd(), kind, from, to));
    }
    return out;
}

ArchiveReading ReadArchiveFile(const std::string& fileName, uint16_t blockId, int kind,
                               TDateTime from, TDateTime to) {
    return ReadArchiveBlocks(LoadArchiveImage(fileName), {blockId}, kind, from, to).Block(blockId);
}
