// Building a simulated task area from a task-queue file: the model encodes the queue's image,
// and the simulator serves it under the parameter numbers a controller keeps it in.
#include "sim_task_area.h"

#include <algorithm>
#include <stdexcept>

#include "model/algorithms/spis_alg.h"
#include "model/configdb/config_db.h"
#include "model/queue/task_cl.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace sim {

namespace {
// The timer group pointers, one value each whose first two bytes hold the pointer.
struct PointerParam {
    int number;
    int bytes;
};
constexpr PointerParam kPointerParams[] = {
    {0xF005, 2}, {0xF006, 2}, {0xF007, 2}, {0xF008, 2}, {0xF009, 4}};

// The three image tables (task table, parameter area, flexible table), served element by
// element, with the element size a controller uses when the template does not describe them.
struct TableParam {
    int number;
    int defaultSize;
};
constexpr TableParam kTableParams[] = {{0xF004, 4}, {0xF00A, 4}, {0xF00B, 1}};

// The tasks' short names, served only when the template gives the parameter an element size.
constexpr int kNamesParam = 0xF029;
constexpr size_t kShortNameBytes = 8;

// Bytes of one value by its value type: 1 for flags (0), 4 for a float, a time and a date
// (4, 5, 6), else the size in the type's low three bits.
int ValueBytes(int valueType) {
    if (valueType == 0)
        return 1;
    if (valueType >= 4 && valueType <= 6)
        return 4;
    return valueType & 7;
}

// The element size the queue's template gives a parameter: the item size of the first entry
// referring to it; fallback when no entry does or its size is 0.
int TemplateElementSize(const Task_CL& queue, int number, int fallback) {
    const QueueRef ref = queue.FindInQueue(static_cast<uint16_t>(number), 0);
    if (ref.Task < 0)
        return fallback;
    const int size = queue.TaskAt(ref.Task)->ItemSize(ref.Entry);
    return size > 0 ? size : fallback;
}

AreaBytes Padded(AreaBytes bytes, size_t limit) {
    bytes.resize(std::max(bytes.size(), limit), 0);
    return bytes;
}

AreaBytes ShortNames(const Task_CL& queue) {
    AreaBytes names;
    for (const auto& task : queue.Tasks()) {
        if (!task->Enabled())
            continue;
        std::string name = task->ShortName().substr(0, kShortNameBytes);
        name.resize(kShortNameBytes, ' ');
        names.insert(names.end(), name.begin(), name.end());
    }
    return names;
}

void ListQueueParams(const Task_CL& queue, std::map<int, SimQueueParam>& params) {
    for (const auto& task : queue.Tasks()) {
        if (!task->Enabled())
            continue;
        for (int e = 0; e < task->EntryCount(); ++e) {
            const int number = task->Value1(e);
            if (!task->IsReference(e) || number == 0xFFFF || number >= 0xF000)
                continue;
            params.emplace(number, SimQueueParam{std::max(1, ValueBytes(task->ValueType(e))),
                                                 task->ItemCount(e)});
        }
    }
}

std::optional<AreaBytes> Slice(const AreaBytes& bytes, int elementSize, int index, int count) {
    const size_t from = static_cast<size_t>(index) * elementSize;
    const size_t length = static_cast<size_t>(count) * elementSize;
    if (index < 0 || count < 1 || from + length > bytes.size())
        return std::nullopt;
    return AreaBytes(bytes.begin() + static_cast<long>(from),
                     bytes.begin() + static_cast<long>(from + length));
}
}  // namespace

SimTaskArea LoadSimTaskArea(const std::string& tskFile, const std::string& db) {
    if (!FileExists(tskFile))
        throw std::runtime_error("task queue \"" + tskFile + "\" not found");
    if (!ConfigDb().DbOpened() || ConfigDb().DbPath() != db) {
        if (!ConfigDb().OpenPath(db))
            throw std::runtime_error("configuration database \"" + db + "\" cannot be opened");
    }
    TSpisAlg library;
    Task_CL queue(0, db, "", "", tskFile, &library, false);
    if (queue.Header().ModuleNumber == 0 || queue.Module().ModuleNumber() == 0)
        throw std::runtime_error("task queue \"" + tskFile + "\": its module is not in \"" + db +
                                 "\"");
    queue.BuildImage(true, true);
    queue.ComputeId();
    SimTaskArea area;
    const TaskAreaImage& image = queue.Image();
    std::copy(std::begin(image.GroupStart), std::end(image.GroupStart), area.pointers.begin());
    area.queueId = queue.QueueId();
    const AreaBytes tables[3] = {image.TaskTable, image.ParamArea, image.FlexTable};
    for (int i = 0; i < 3; ++i) {
        const TableParam& table = kTableParams[i];
        area.areas[table.number] = {TemplateElementSize(queue, table.number, table.defaultSize),
                                    Padded(tables[i], queue.AreaLimit(i))};
    }
    const int nameSize = TemplateElementSize(queue, kNamesParam, 0);
    if (nameSize > 0)
        area.areas[kNamesParam] = {nameSize, ShortNames(queue)};
    ListQueueParams(queue, area.params);
    return area;
}

std::optional<AreaBytes> TaskAreaParam(const SimTaskArea& area, int number) {
    for (size_t i = 0; i < std::size(kPointerParams); ++i) {
        if (kPointerParams[i].number != number)
            continue;
        AreaBytes value(static_cast<size_t>(kPointerParams[i].bytes), 0);
        value[0] = static_cast<uint8_t>(area.pointers[i] & 0xFF);
        value[1] = static_cast<uint8_t>(area.pointers[i] >> 8);
        return value;
    }
    return std::nullopt;
}

std::optional<AreaBytes> TaskAreaElements(const SimTaskArea& area, int number, int index,
                                          int count) {
    const auto it = area.areas.find(number);
    if (it == area.areas.end())
        return std::nullopt;
    return Slice(it->second.bytes, it->second.elementSize, index, count);
}

std::optional<AreaBytes> QueueParamElements(const SimTaskArea& area, int number, int index,
                                            int count) {
    const auto it = area.params.find(number);
    if (it == area.params.end())
        return std::nullopt;
    const SimQueueParam& p = it->second;
    if (index < 0 || count < 1 || index + count > std::max(p.count, 1))
        return std::nullopt;
    AreaBytes out;
    for (int e = index; e < index + count; ++e) {
        const uint32_t value = static_cast<uint32_t>(number) * 0x10000u + static_cast<uint32_t>(e);
        for (int b = 0; b < p.size; ++b)
            out.push_back(b < 4 ? static_cast<uint8_t>(value >> (8 * b)) : 0);
    }
    return out;
}

}  // namespace sim
