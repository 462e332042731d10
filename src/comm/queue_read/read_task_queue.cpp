// Reading a controller's task queue area by area and handing the elements to the queue's
// image decoders.
#include "comm/queue_read/read_task_queue.h"

#include <algorithm>
#include <stdexcept>

#include "comm/device/device_link.h"
#include "comm/device/module_reads.h"
#include "comm/exchange/error_text.h"
#include "comm/queue_read/read_dialogs.h"
#include "comm/queue_read/task_areas.h"
#include "model/binary/le_fields.h"
#include "model/queue/task_cl.h"
#include "platform/codepage.h"
#include "platform/file_search.h"
#include "platform/files.h"

namespace {
const char kMode[] = "Чтение очереди задач";
const char kCommand[] = "чтение оч.задач";
const char kErrorPrefix[] = "Возникла ошибка при чтении ";
const char kStopText[] = "  Выход по требованию оператора ";
constexpr int kNamePieces = 16;     // elements per request of the names after the first
constexpr int kShortNameBytes = 8;  // characters of a task's short name
// The high byte of the module number for which ChunkOf asks one element per request.
constexpr int kSlowModuleKind = 0x0A;

// Next goes on to the following area. Done ends the reading but keeps what was read, and the
// identifier is still computed. Failed ends it with the reader's Message as the error.
enum class AreaEnd { Next, Done, Failed };
// What one handed element asks for: More keeps reading, EndArea closes the current area, and
// EndReading also drops every later area.
enum class Handed { More, EndArea, EndReading };

// Groups of an area that lie below its limit: 4 × index + 1 < limit.
int GroupsBelow(int limit) {
    // (limit - 1 + 3) / 4 counts the indexes i with 4i + 1 < limit. Limit 9 gives 2, since 1 and 5
    // are below 9 but 9 is not. Limit 10 gives 3, and a limit of 0 or 1 gives none.
    return limit > 1 ? (limit - 1 + 3) / 4 : 0;
}

class QueueReader {
  public:
    QueueReader(Task_CL& queue, int address, int extNumber, int chunkHint, const StopCallback& stop,
                const QueueProgressCallback& progress)
        : queue_(queue),
          address_(address),
          ext_(extNumber),
          hint_(chunkHint),
          stop_(stop),
          progress_(progress) {}

    // Text of the last failed request, filled by the read calls; ReadTaskQueue returns it when an
    // area ends Failed.
    std::string Message;

    // An empty stop callback never stops.
    bool Stopped() const { return stop_ && stop_(); }

    // Must run before ReadElements, which takes each area's element size and count from these
    // layouts.
    void TakeLayouts() {
        for (int a = 0; a < kTaskAreaCount; ++a)
            layouts_[a] = AreaLayoutOf(queue_, a);
    }

    // Areas 0-4, one value each: the first 16 bits become the timer group pointers.
    AreaEnd ReadPointers() {
        for (int area = 0; area < kPointerAreas; ++area) {
            for (;;) {
                if (Stopped())
                    return AreaEnd::Done;
                Bytes data;
                int code = ReadModuleParam(address_, TaskAreas()[area].Param, 0, true, ext_,
                                           Message, data);
                // A successful answer with no bytes counts as incomplete data, so data[0] below is
                // never read from an empty buffer.
                if (code == kOk && data.empty()) {
                    code = kIncompleteData;
                    Message = ErrorText(code);
                }
                if (code == kOk) {
                    // Low byte first: bytes 34h and 12h give pointer 1234h, and a single byte
                    // gives its value with a zero high byte.
                    queue_.SetGroupStart(area, static_cast<uint16_t>(
                                                   data[0] | (data.size() > 1 ? data[1] << 8 : 0)));
                    break;
                }
                const ReadErrorChoice choice = AskRetryCancelSkip(
                    std::string(kErrorPrefix) + "указателей таймерных задач", kMode, kCommand);
                // Repeat loops back to the same area. Skip ends the whole pointer reading and
                // moves on to the element areas.
                if (choice == ReadErrorChoice::Leave)
                    return AreaEnd::Failed;
                if (choice == ReadErrorChoice::Skip)
                    return AreaEnd::Next;
            }
        }
        return AreaEnd::Next;
    }

    // Areas 5-8, element by element from index 0.
    AreaEnd ReadElements(int area) {
        const AreaLayout layout = layouts_[area];
        const uint16_t param = TaskAreas()[area].Param;
        // The names area is read only when the queue has F029h and the template gave it an element
        // size; otherwise it is passed over as finished.
        if (area == kNamesArea && (!queue_.HasF029() || layout.ElementSize <= 0))
            return AreaEnd::Next;
        const int size = layout.ElementSize;
        const int last = LastElement(area, layout);
        const uint16_t moduleNumber = queue_.Header().ModuleNumber;
        // pending_ and groups_ carry partial groups and the group count across requests, so they
        // start empty for each area.
        pending_.clear();
        groups_ = 0;
        bool first = true;
        for (int index = 0; index < last;) {
            if (Stopped())
                return AreaEnd::Done;
            // Never asks past the area's last element, so with 10 left and a chunk of 15 the
            // request is for 10.
            const int chunk = std::min(ChunkOf(area, layout, first, moduleNumber), last - index);
            Bytes data;
            int got = 0;
            const int code = ReadModuleElements(address_, param, index, ext_, Message, got, data,
                                                chunk, size, index + chunk);
            first = false;
            // Elements that arrived are handed on even when the request failed, and index moves
            // past them. A repeated request therefore resumes after the last element received.
            for (int e = 0; e < got; ++e) {
                const Handed handed =
                    Hand(area, index, data.data() + static_cast<size_t>(e) * size, size);
                ++index;
                // Progress moves one step at every fifth element: index 5, 10, 15 and so on.
                if (index % 5 == 0 && progress_)
                    progress_(1);
                if (handed == Handed::EndArea)
                    return AreaEnd::Next;
                if (handed == Handed::EndReading)
                    return AreaEnd::Done;
            }
            if (code == kOk)
                continue;
            // For the image areas only Repeat or Leave is offered, and Repeat requests again from
            // the current index.
            if (area != kNamesArea) {
                if (AskRetryCancel(std::string(kErrorPrefix) + "параметра " + Hex4(param), kMode) ==
                    ReadErrorChoice::Leave)
                    return AreaEnd::Failed;
                continue;
            }
            const ReadErrorChoice choice =
                AskRetryCancelSkip(std::string(kErrorPrefix) + "названий задач", kMode, kCommand);
            // Leave, or Skip before any name arrived, ends the reading as Done rather than Failed,
            // so the tasks already decoded are kept. Any other answer loops and requests again
            // from the current index.
            if (choice == ReadErrorChoice::Leave || (choice == ReadErrorChoice::Skip && index == 0))
                return AreaEnd::Done;
        }
        return AreaEnd::Next;
    }

  private:
    // One past the last element an area may hold: the template's count when known, and never
    // beyond the area's limit (the image areas) or the names of the tasks read.
    int LastElement(int area, const AreaLayout& layout) const {
        int last = 0;
        if (area == kNamesArea) {
            // A name is kShortNameBytes long, so with element size 2 a name takes 4 pieces and
            // three enabled tasks give 12 elements. An element of more than 8 bytes counts as one
            // piece.
            const int perName = std::max(1, kShortNameBytes / layout.ElementSize);
            const auto enabled = std::count_if(queue_.Tasks().begin(), queue_.Tasks().end(),
                                               [](const auto& task) { return task->Enabled(); });
            last = static_cast<int>(enabled) * perName;
        } else {
            // Image areas 5-7 use the queue's limits 0-2. Limit 9 gives 2 groups, or 8 bytes,
            // which is 8 elements of 1 byte or 2 elements of 4 bytes.
            const int bytes = 4 * GroupsBelow(queue_.AreaLimit(area - kTaskTableArea));
            last = (bytes + layout.ElementSize - 1) / layout.ElementSize;
        }
        // A known template count can only lower the limit, never raise it.
        return layout.Count >= 0 ? std::min(last, layout.Count) : last;
    }

    int ChunkOf(int area, const AreaLayout& layout, bool first, uint16_t moduleNumber) const {
        // A module whose high byte is kSlowModuleKind is always read one element at a time.
        // Otherwise the first request of the task table, the names or an area of unknown count is
        // one element. Later name requests take 16 unless the hint is 0, and the rest use
        // ChunkFor.
        if ((moduleNumber >> 8) == kSlowModuleKind)
            return 1;
        if (first && (area == kTaskTableArea || area == kNamesArea || layout.Count < 0))
            return 1;
        if (area == kNamesArea)
            return hint_ == 0 ? 1 : kNamePieces;
        return ChunkFor(moduleNumber, hint_);
    }

    // Hands one element on; the image areas gather elements into 4-byte groups first.
    Handed Hand(int area, int index, const uint8_t* bytes, int size) {
        if (area == kNamesArea) {
            std::string log;
            // A rejected name piece ends the names area, and the log text is discarded.
            return queue_.SetShortNamePiece(index, size, {bytes, static_cast<size_t>(size)}, log)
                       ? Handed::More
                       : Handed::EndArea;
        }
        // Elements smaller than 4 bytes are gathered until a group is complete, and leftover bytes
        // stay in pending_ for the next element.
        pending_.insert(pending_.end(), bytes, bytes + size);
        while (pending_.size() >= 4) {
            ImageGroup group;
            std::copy_n(pending_.begin(), 4, group.begin());
            pending_.erase(pending_.begin(), pending_.begin() + 4);
            // A group beyond the area's limit ends the area without being decoded.
            if (groups_ >= GroupsBelow(queue_.AreaLimit(area - kTaskTableArea)))
                return Handed::EndArea;
            ++groups_;
            if (area == kTaskTableArea) {
                // The decoders decide where an area ends. A task group result other than 1 ends
                // the table. A parameter result of 0 ends the whole reading, a positive one ends
                // the area, and a negative one goes on. A true flexible result ends its area.
                if (queue_.DecodeTaskGroup(group) != 1)
                    return Handed::EndArea;
            } else if (area == kParamArea) {
                const int result = queue_.DecodeParamGroup(group);
                if (result == 0)
                    return Handed::EndReading;
                if (result > 0)
                    return Handed::EndArea;
            } else if (queue_.DecodeFlexGroup(group)) {
                return Handed::EndArea;
            }
        }
        return Handed::More;
    }

    Task_CL& queue_;
    int address_;
    int ext_;
    int hint_;
    // The callbacks are held by reference; the reader lives only inside ReadTaskQueue, whose
    // arguments outlive it.
    const StopCallback& stop_;
    const QueueProgressCallback& progress_;
    AreaLayout layouts_[kTaskAreaCount];
    Bytes pending_;
    int groups_ = 0;
};

bool SaveRead(Task_CL& queue, const std::string& fileName, const std::string& directory,
              std::string& message) {
    std::string error;
    // A missing directory is created. If that fails the queue is not saved and the message names
    // the directory.
    if (!DirectoryExists(directory) && !CreateDirectoryPath(directory, error)) {
        message =
            "Очередь задач не сохранена на диске, невозможно создать каталог \"" + directory + "\"";
        return false;
    }
    // Set before saving so that it is the message when SaveToFile succeeds; both failure paths
    // replace it.
    message = "Очередь задач сохранена в файле " + fileName;
    try {
        if (queue.SaveToFile(JoinPath(directory, fileName), false, true))
            return true;
        message = "Очередь задач не сохранена на диске: " + JoinPath(directory, fileName);
    } catch (const std::runtime_error& e) {
        message = "Очередь задач не сохранена на диске: " + std::string(e.what());
    }
    return false;
}
}  // namespace

bool ReadTaskQueue(Task_CL& queue, std::string& message, int address, int extNumber, int chunkHint,
                   const StopCallback& stop, const QueueProgressCallback& progress,
                   const std::string& fileName, const std::string& directory) {
    message.clear();
    // Without a working link nothing is touched, and the message comes from LinkedExchange.
    if (!LinkedExchange(message))
        return false;
    // The template's enabled tasks are dropped before the layouts are taken and before any area is
    // read.
    queue.RemoveEnabledTasks();
    QueueReader reader(queue, address, extNumber, chunkHint, stop, progress);
    reader.TakeLayouts();
    AreaEnd end = reader.ReadPointers();
    // Areas 5-8 run in order while each ends Next; Done or Failed stops the remaining areas.
    for (int area = kTaskTableArea; area < kTaskAreaCount && end == AreaEnd::Next; ++area)
        end = reader.ReadElements(area);
    if (end == AreaEnd::Failed) {
        message = reader.Message;
        return false;
    }
    // Done also arrives here, so a reading stopped or left part-way still gets its identifier
    // computed and its report checked.
    queue.ComputeId();
    // A non-empty report drops the tasks read and keeps only the template's, yet the call still
    // succeeds.
    if (TasksDropped(queue))
        queue.RemoveEnabledTasks();
    // Asked again after the reading, so a stop during it returns false with the stop text even
    // though the queue holds what was read.
    if (reader.Stopped()) {
        message = kStopText;
        return false;
    }
    message.clear();
    // Without a directory, success returns with an empty message; SaveRead fills it otherwise.
    if (!directory.empty())
        return SaveRead(queue, fileName, directory, message);
    return true;
}

bool TasksDropped(const Task_CL& queue) {
    return !queue.Report().empty();
}

std::vector<std::string> DroppedTasksLines(const Task_CL& queue) {
    std::vector<std::string> lines = {
        "Очередь задач прочитана, но в ней найдены ошибки; сохранены только задачи шаблона:"};
    // Report lines are in the system code page and are converted to UTF-8 for display.
    for (const std::string& line : queue.Report())
        lines.push_back(SysToUtf8(line));
    return lines;
}
