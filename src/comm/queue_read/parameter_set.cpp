// Listing, reading and writing a controller's parameter set.
#include "comm/queue_read/parameter_set.h"

#include <algorithm>

#include "comm/device/device_link.h"
#include "comm/device/find_module.h"
#include "comm/device/module_reads.h"
#include "comm/device/param_text.h"
#include "comm/exchange/error_text.h"
#include "comm/queue_read/read_dialogs.h"
#include "comm/queue_read/task_areas.h"
#include "model/binary/le_fields.h"
#include "model/queue/task_cl.h"
#include "platform/event_pump.h"
#include "platform/files.h"

namespace {
// Passed as the extension number in every read and login made here.
constexpr int kNoExtNumber = -1;

// Little-endian: 1234h is stored as 34h 12h at positions at and at + 1.
void PutU16(std::vector<uint8_t>& out, size_t at, uint16_t value) {
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

// The 24-byte record holds the number at 0, count at 2, display at 4, value type at 6, FFFFh at 8
// and the header-only flag at 20. The remaining bytes are zero, and First and Last are not
// written.
void AppendItem(std::vector<uint8_t>& out, const ParamItem& item) {
    const size_t at = out.size();
    out.resize(at + kParamItemBytes, 0);
    PutU16(out, at, item.Number);
    PutU16(out, at + 2, item.Count);
    PutU16(out, at + 4, item.Display);
    out[at + 6] = item.ValueType;
    PutU16(out, at + 8, 0xFFFF);
    out[at + 20] = item.HeaderOnly ? 1 : 0;
}

// The 8-byte record holds the element at 0, the four value bytes at 2..5 and the read flag at 6;
// byte 7 is zero.
void AppendValue(std::vector<uint8_t>& out, const ParamValue& value) {
    const size_t at = out.size();
    out.resize(at + kParamValueBytes, 0);
    PutU16(out, at, value.Element);
    std::copy(value.Bytes.begin(), value.Bytes.end(), out.begin() + static_cast<long>(at) + 2);
    out[at + 6] = value.Read ? 1 : 0;
}

// The items of one task and their value records.
void ListItems(const Task_CL& queue, int taskPosition, int mask, std::vector<ParamItem>& items,
               std::vector<ParamValue>& values) {
    const TParam& task = *queue.TaskAt(taskPosition);
    std::vector<AlgParamSummary> listed;
    // Only the parameters the access mask admits come back in listed. Each item's number is then
    // taken from the task at the entry's position.
    queue.ListTaskParams(task.AlgNumber(), taskPosition, true, false, false, listed, mask);
    for (const AlgParamSummary& p : listed) {
        ParamItem item;
        item.Number = task.Value1(p.EntryPosition);
        item.Count = p.ItemCount;
        // FormatCode 0305h with the access flag gives 3 + 128 = 131.
        item.Display = static_cast<uint16_t>(p.FormatCode / 256 + (p.AFlag ? 128 : 0));
        item.ValueType = p.ValueType;
        item.First = static_cast<uint32_t>(values.size());
        // A single value (Count 0) still gets one record. If values already held 5 records and
        // Count is 3, First is 5 and Last is 7.
        const int elements = std::max<int>(item.Count, 1);
        for (int e = 0; e < elements; ++e) {
            ParamValue value;
            value.Element = static_cast<uint16_t>(e);
            values.push_back(value);
        }
        item.Last = static_cast<uint32_t>(values.size() - 1);
        items.push_back(item);
    }
}

// Reads the values of one item; false when the user leaves.
bool ReadItem(int address, const ParamItem& item, int chunk, int level, const std::string& password,
              bool& skipAll, std::vector<ParamValue>& values, std::string& message) {
    const int size = ParamTypeSize(item.ValueType);
    // Each value record keeps at most the first 4 bytes of a value.
    const int stored = std::min(size, 4);
    const int elements = std::max<int>(item.Count, 1);
    for (int element = 0; element < elements;) {
        // A single value is read alone. Elements are read in chunks of at most chunk: with Count
        // 10 and chunk 4, the reads ask for 4, 4 and 2.
        const int asked = item.Count == 0 ? 1 : std::min(chunk, elements - element);
        Bytes data;
        int got = 0;
        int code = kOk;
        std::string error;
        if (item.Count == 0) {
            code = ReadModuleParam(address, item.Number, 0, false, kNoExtNumber, error, data);
            got = code == kOk && !data.empty() ? 1 : 0;
            // A successful single read that returns no bytes is treated as incomplete data.
            if (code == kOk && got == 0)
                code = kIncompleteData;
        } else {
            code = ReadModuleElements(address, item.Number, element, kNoExtNumber, error, got, data,
                                      asked, size, element + asked);
        }
        for (int e = 0; e < got; ++e) {
            ParamValue& value = values[item.First + static_cast<size_t>(element + e)];
            const size_t from = static_cast<size_t>(e) * size;
            // Element e starts at e * size in data. take is clamped to the bytes actually
            // received, so a short answer fills fewer bytes, and the rest stay FFh.
            const size_t take = std::min<size_t>(stored, data.size() - std::min(from, data.size()));
            std::copy_n(data.begin() + static_cast<long>(from), take, value.Bytes.begin());
            value.Read = true;
        }
        // Elements already received count even when the read failed, so a repeat resumes after
        // them.
        element += got;
        if (code == kOk)
            continue;
        error = ErrorText(code);
        // Once skip-all has been chosen, later errors are skipped without asking.
        ReadErrorChoice choice = ReadErrorChoice::SkipAll;
        if (!skipAll)
            choice = AskSkipAllRetryCancel(
                "Возникла ошибка " + error + "\r" + "при чтении параметра " + Hex4(item.Number),
                "чтения параметров", "чтение параметров");
        if (choice == ReadErrorChoice::Leave) {
            message = error;
            return false;
        }
        std::string loginMessage;
        // After an error, the module is logged in again with the same level and password before
        // the next read.
        LoginModule(address, level, password, kNoExtNumber, loginMessage);
        if (choice == ReadErrorChoice::SkipAll)
            skipAll = true;
        // Repeat asks again for the elements still missing. Either skip choice steps past the rest
        // of the chunk, leaving those values unread; for a single value, that is the one value.
        if (choice != ReadErrorChoice::Repeat)
            element += asked - got;
    }
    return true;
}
}  // namespace

int AccessMaskOf(int level) {
    switch (level) {
        case 2:
            return 2;
        case 3:
            return 8;
        case 48:
            return 0;
        default:
            return 1;
    }
}

bool ReadParameterSet(int address, const Task_CL& queue, std::vector<ParamItem>& items,
                      const std::string& password, int chunkHint, bool prepareOnly, int level,
                      std::string& message, std::vector<ParamValue>& values) {
    // The earlier lists are cleared, so items and values hold only this reading.
    FreeParameterSet(items, values);
    message.clear();
    const int mask = AccessMaskOf(level);
    // The items of every task are listed before any exchange, so prepareOnly returns the lists
    // without logging in.
    for (int t = 0; t < queue.TaskCount(); ++t)
        ListItems(queue, t, mask, items, values);
    if (prepareOnly)
        return true;
    if (!LoginModule(address, level, password, kNoExtNumber, message))
        return false;
    const int chunk = ChunkFor(queue.Header().ModuleNumber, chunkHint);
    bool skipAll = false;
    for (const ParamItem& item : items) {
        // Items numbered FFFFh have nothing to read.
        if (item.Number == 0xFFFF)
            continue;
        if (!ReadItem(address, item, chunk, level, password, skipAll, values, message))
            return false;
        // Lets pending events run between items.
        ProcessEvents();
    }
    return true;
}

std::vector<uint8_t> EncodeParameterSet(const std::vector<ParamItem>& items,
                                        const std::vector<ParamValue>& values) {
    std::vector<uint8_t> out;
    for (const ParamItem& item : items) {
        // A header-only item is written before the FFFFh test and without its values, so it is
        // written even when numbered FFFFh.
        if (item.HeaderOnly) {
            AppendItem(out, item);
            continue;
        }
        if (item.Number == 0xFFFF)
            continue;
        AppendItem(out, item);
        // Writes the records from First through Last, stopping early at the end of values.
        for (uint32_t v = item.First; v <= item.Last && v < values.size(); ++v)
            AppendValue(out, values[v]);
    }
    return out;
}

bool SaveParameterSet(const std::vector<ParamItem>& items, const std::vector<ParamValue>& values,
                      const std::string& path) {
    // An empty item list writes no file.
    if (items.empty())
        return false;
    const std::vector<uint8_t> bytes = EncodeParameterSet(items, values);
    return WriteFileAtomic(path + ".prm", bytes.data(), bytes.size());
}

void FreeParameterSet(std::vector<ParamItem>& items, std::vector<ParamValue>& values) {
    items.clear();
    values.clear();
}
