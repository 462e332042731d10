// Listing the blocks of an archive file as rows of eight texts.
#include "model/flash/list_archive_blocks.h"

#include <cstdio>

#include "model/flash/archive_file_reader.h"
#include "model/flash/archive_image.h"
#include "model/flash/archive_time.h"
#include "platform/format_settings.h"

namespace {
std::string StepText(float step) {
    char buf[64];
    // %.15g prints the float widened to double with up to 15 significant digits and no trailing
    // zeros. For example, 0.5 gives "0.5".
    std::snprintf(buf, sizeof buf, "%.15g", static_cast<double>(step));
    std::string text = buf;
    // The point is replaced by the decimal separator of the current format settings.
    for (char& c : text) {
        if (c == '.')
            c = CurrentFormatSettings().DecimalSeparator;
    }
    return text;
}

std::string HexId(unsigned id) {
    char buf[8];
    // Prints at least four upper-case hex digits, zero-padded. For example, 26 gives "001A".
    std::snprintf(buf, sizeof buf, "%04X", id);
    return buf;
}

void AppendRow(const BlockHeader& b, bool bcd, bool current, std::vector<std::string>& list) {
    std::string shortName;
    // Bytes below 32 are dropped from the short name, and the rest are kept as they are.
    for (uint8_t c : b.BlockShortName) {
        if (c > 31)
            shortName.push_back(static_cast<char>(c));
    }
    // The eight texts are pushed in the order that IsSubChannelRow indexes through kBlockRowTexts
    // and brShortName. The id is hex in the current layout and decimal in the old one.
    list.push_back(current ? HexId(b.BlockId) : std::to_string(b.BlockId));
    list.push_back(std::to_string(b.Depth));
    list.push_back(b.BlockName);
    list.push_back(shortName);
    list.push_back(FormatArchiveTime("dd/mm/yyyy hh:nn:ss", DecodeArchiveTime(b.BlockTime, bcd)));
    list.push_back(StepText(b.Step));
    // In the current layout the seventh text is BlockExtra. In the old layout it repeats
    // RecordCount.
    list.push_back(std::to_string(current ? b.BlockExtra : b.RecordCount));
    list.push_back(std::to_string(b.RecordCount));
}

// Old-layout sub-channel blocks: the high four bits of the short name's first byte are 1-7.
bool IsSubChannelRow(const std::vector<std::string>& list, size_t row) {
    const std::string& shortName = list[row * kBlockRowTexts + brShortName];
    if (shortName.empty())
        return false;
    // The cast to unsigned char makes bytes of 0x80 and above shift to 8-15, which falls outside
    // 1-7.
    int high = static_cast<unsigned char>(shortName[0]) >> 4;
    return high >= 1 && high <= 7;
}
}  // namespace

int ListArchiveBlocks(const std::string& fileName, std::vector<std::string>& list,
                      bool dropSubChannels) {
    list.clear();
    const ArchiveImage image = LoadArchiveImage(fileName);
    ArchiveFileReader reader(image.Bytes);
    ArchiveHeaders h;
    // A file that cannot be loaded or whose headers are cut short lists nothing.
    if (!image.Loaded || !reader.ReadHeaders(h))
        return 0;
    const bool bcd = h.IsBcd(), current = h.IsCurrentLayout();
    for (int32_t i = 0; i < h.BlockCount; ++i) {
        BlockHeader b;
        // Records are skipped, not parsed, since only headers are listed. A block header or record
        // run past the file's end clears the whole list, so no partial listing is returned.
        if (!reader.ReadBlockHeader(b) || !reader.SkipRecords(b.RecordCount)) {
            list.clear();
            return 0;
        }
        // Blocks with no records are stepped over and give no row.
        if (b.RecordCount > 0)
            AppendRow(b, bcd, current, list);
    }
    if (!current && dropSubChannels) {
        // Rows are walked from the last down, so erasing one does not shift rows still to be
        // checked. For example, with 3 rows, row takes 2, 1, 0.
        for (size_t row = list.size() / kBlockRowTexts; row-- > 0;) {
            if (IsSubChannelRow(list, row)) {
                auto first = list.begin() + static_cast<std::ptrdiff_t>(row * kBlockRowTexts);
                list.erase(first, first + kBlockRowTexts);
            }
        }
    }
    // Every row has kBlockRowTexts texts, so this division gives the row count.
    return static_cast<int>(list.size() / kBlockRowTexts);
}
