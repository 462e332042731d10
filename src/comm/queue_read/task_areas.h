// The nine task-queue areas a controller is read in, their element layout from the template
// queue, and the number of elements one request asks for.
#pragma once

#include <array>
#include <cstdint>

class Task_CL;

struct TaskArea {
    uint16_t Param = 0;     // parameter number on the wire
    int DefaultSize = 0;    // element size when the template does not describe the parameter
    bool Elements = false;  // read element by element (areas 5-8) instead of as one value
};

inline constexpr int kTaskAreaCount = 9;
inline constexpr int kPointerAreas = 5;  // areas 0-4: the timer group pointers
inline constexpr int kTaskTableArea = 5;
inline constexpr int kParamArea = 6;
inline constexpr int kFlexArea = 7;
inline constexpr int kNamesArea = 8;

// F005h-F009h, F004h, F00Ah, F00Bh, F029h in reading order.
const std::array<TaskArea, kTaskAreaCount>& TaskAreas();

struct AreaLayout {
    int ElementSize = 0;  // bytes per element, never 0
    int Count = -1;       // elements in the area, -1 when the template does not say
};

// The element size and count of an area: those of the template's parameter referring to the
// area's number when there is one (a size of 0 falls back to the default),
// else the default size and an unknown count. The names area has no default size: 0 there
// means the template does not describe it.
AreaLayout AreaLayoutOf(const Task_CL& queue, int area);

// Elements per request: 1 for hint 0; else 40 for modules 07xxh, 32 for 0Bxxh and 15 for
// the others; a negative hint allows at most 15.
int ChunkFor(uint16_t moduleNumber, int hint);
