// A simulated controller's task area: the image of a task-queue file as the controller keeps
// it, and the parameters its tasks refer to.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sim {

using AreaBytes = std::vector<uint8_t>;

struct SimQueueParam {
    int size = 1;   // bytes of one element on the wire
    int count = 0;  // elements; 0 for a single value
};

struct SimTaskArea {
    std::array<uint16_t, 5> pointers = {};  // F005h-F009h: the timer group pointers
    // F004h, F00Ah, F00Bh and F029h: element size and the area's bytes (zero-padded up to
    // the module description's area limit).
    struct Area {
        int elementSize = 1;
        AreaBytes bytes;
    };
    std::map<int, Area> areas;
    uint32_t queueId = 0;                 // the identifier F028h reports
    std::map<int, SimQueueParam> params;  // parameters the enabled tasks refer to
};

// Builds the task area of a .tsk file with the configuration database at db (a directory or
// a zip). Throws std::runtime_error when the queue cannot be built.
SimTaskArea LoadSimTaskArea(const std::string& tskFile, const std::string& db);

// A timer group pointer (F005h-F009h) as one value, if the number is one.
std::optional<AreaBytes> TaskAreaParam(const SimTaskArea& area, int number);
// Elements index .. index + count - 1 of an area parameter; nullopt outside the area or for
// another number.
std::optional<AreaBytes> TaskAreaElements(const SimTaskArea& area, int number, int index,
                                          int count);
// Elements of a parameter the tasks refer to (a single value is element 0): each element
// holds number × 10000h + element index in its bytes, little-endian.
std::optional<AreaBytes> QueueParamElements(const SimTaskArea& area, int number, int index,
                                            int count);

}  // namespace sim
