// The parameter set of a controller: the items and value records of the parameters a queue's
// tasks refer to, read at an access level and written to a parameter file (.prm).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Task_CL;

// One parameter (24 bytes in the file).
struct ParamItem {
    uint16_t Number = 0xFFFF;  // on the wire; FFFFh: the task has no such entry, not written
    uint16_t Count = 0;        // elements; 0 for a single value
    uint16_t Display = 0;      // format code / 256, + 128 with the access flag
    uint8_t ValueType = 0;
    uint32_t First = 0;  // index in the value list of the item's first value
    uint32_t Last = 0;   // and of its last
    bool HeaderOnly = false;
};

// One element of a parameter (8 bytes in the file).
struct ParamValue {
    uint16_t Element = 0;
    std::array<uint8_t, 4> Bytes = {0xFF, 0xFF, 0xFF, 0xFF};
    bool Read = false;
};

inline constexpr size_t kParamItemBytes = 24;
inline constexpr size_t kParamValueBytes = 8;

// Lists the items of every task of the queue that the access level admits, with their value
// records; with prepareOnly that is all. Otherwise logs in with the level and password and
// reads every value, asking after a read error whether to skip it, skip all, repeat or
// leave. False with message when the login fails or the user leaves.
bool ReadParameterSet(int address, const Task_CL& queue, std::vector<ParamItem>& items,
                      const std::string& password, int chunkHint, bool prepareOnly, int level,
                      std::string& message, std::vector<ParamValue>& values);

// The file's bytes: every item not numbered FFFFh, followed by its value records (only the
// item for a header-only item).
std::vector<uint8_t> EncodeParameterSet(const std::vector<ParamItem>& items,
                                        const std::vector<ParamValue>& values);
// Writes path + ".prm" atomically; false for an empty item list or a failed write.
bool SaveParameterSet(const std::vector<ParamItem>& items, const std::vector<ParamValue>& values,
                      const std::string& path);
void FreeParameterSet(std::vector<ParamItem>& items, std::vector<ParamValue>& values);

// The access mask of a level: 1, 2, 3 give 1, 2, 8; 48 gives 0; anything else counts as 1.
int AccessMaskOf(int level);
