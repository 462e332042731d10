// Reading the records of blocks of an archive file for a period.
#include "model/flash/read_archive.h"

#include <bit>
#include <cmath>
#include <map>
#include <tuple>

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

// The time of every record of a block, in record order. In files with BCD times the block
// time is the last record's and the records are dated back from it.
std::vector<TDateTime> RecordTimes(const BlockHeader& block, size_t count, bool bcd, int kind) {
    std::vector<TDateTime> times(count);
    TDateTime t = NormaliseTime(kind, DecodeArchiveTime(block.BlockTime, bcd));
    if (kind == 4 && bcd)
        t -= 1.0 / 48;
    for (size_t k = 0; k < count; ++k) {
        times[bcd ? count - 1 - k : k] = t;
        t = NormaliseTime(kind, StepTime(kind, t, bcd, block.Step));
    }
    return times;
}

// Blocks of one file usually share their time, step and record count, and with them the
// times of their records: each such timeline is worked out once.
class Timelines {
  public:
    const std::vector<TDateTime>& Of(const BlockHeader& block, size_t count, bool bcd, int kind) {
        Key key{block.BlockTime, std::bit_cast<uint32_t>(block.Step), count};
        auto found = timelines_.find(key);
        if (found == timelines_.end())
            found = timelines_.emplace(key, RecordTimes(block, count, bcd, kind)).first;
        return found->second;
    }

  private:
    using Key = std::tuple<RawTime, uint32_t, size_t>;
    std::map<Key, std::vector<TDateTime>> timelines_;
};

// The block's records whose times fall inside [from, to].
ArchiveReading DateRecords(const BlockHeader& block, const std::vector<ArchiveRecord>& records,
                           const std::vector<TDateTime>& times, bool bcd, int kind, TDateTime from,
                           TDateTime to) {
    ArchiveReading out;
    out.StepMinutes = kind == 3 ? IntervalMinutes(block.Step) : 30;
    for (size_t i = 0; i < records.size(); ++i) {
        // A BCD record dated exactly 0 counts as outside, as the day-zero time marks no date.
        if (InWindow(times[i], from, to) && !(bcd && times[i] == 0))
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
    Timelines timelines;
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
        const bool bcd = h.IsBcd();
        const std::vector<TDateTime>& times = timelines.Of(block, records.size(), bcd, kind);
        out.Blocks.emplace(block.BlockId, DateRecords(block, records, times, bcd, kind, from, to));
    }
    return out;
}

ArchiveReading ReadArchiveFile(const std::string& fileName, uint16_t blockId, int kind,
                               TDateTime from, TDateTime to) {
    return ReadArchiveBlocks(LoadArchiveImage(fileName), {blockId}, kind, from, to).Block(blockId);
}
