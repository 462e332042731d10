// The task-queue areas, their layout from the template and the request size.
#include "comm/queue_read/task_areas.h"

#include <algorithm>

#include "model/queue/task_cl.h"

const std::array<TaskArea, kTaskAreaCount>& TaskAreas() {
    // In reading order: five pointer parameters of 2 or 4 bytes, read as single values, then four
    // element areas. The names area has default size 0, so a names area the template does not
    // describe is skipped.
    static const std::array<TaskArea, kTaskAreaCount> areas = {{{0xF005, 2, false},
                                                                {0xF006, 2, false},
                                                                {0xF007, 2, false},
                                                                {0xF008, 2, false},
                                                                {0xF009, 4, false},
                                                                {0xF004, 4, true},
                                                                {0xF00A, 4, true},
                                                                {0xF00B, 1, true},
                                                                {0xF029, 0, true}}};
    return areas;
}

AreaLayout AreaLayoutOf(const Task_CL& queue, int area) {
    const TaskArea& a = TaskAreas()[static_cast<size_t>(area)];
    // Starts from the default size and an unknown count; only the template's parameter can change
    // them.
    AreaLayout layout{a.DefaultSize, -1};
    // The template parameter whose entry refers to this area's number at index 0; a negative task
    // means there is none.
    const QueueRef ref = queue.FindInQueue(a.Param, 0);
    if (ref.Task < 0)
        return layout;
    const TParam& task = *queue.TaskAt(ref.Task);
    const int size = task.ItemSize(ref.Entry);
    if (size > 0)
        layout.ElementSize = size;
    if (task.ItemCount(ref.Entry) > 0)
        layout.Count = task.ItemCount(ref.Entry);
    return layout;
}

int ChunkFor(uint16_t moduleNumber, int hint) {
    if (hint == 0)
        return 1;
    const int high = moduleNumber >> 8;
    // The high byte of the module number picks the chunk: 0712h gives 40, 0B00h gives 32, and
    // anything else 15. A hint of -1 with 0712h gives 15.
    const int chunk = high == 0x07 ? 40 : high == 0x0B ? 32 : 15;
    return hint < 0 ? std::min(chunk, 15) : chunk;
}
