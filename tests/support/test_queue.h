// Module directories with task queues of chosen tasks, written as real .tsk files over the
// demo database's archive algorithms, for the report page's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One task of a test queue: the demo algorithm 0001 (hourly), 0002 (daily) or 0003 (monthly)
// with its name and the parameter numbers of its four archive entries (missing ones stay
// FFFFh, as a template's do).
struct TestTask {
    uint16_t Alg = 1;
    std::string Name;  // UTF-8
    std::vector<uint16_t> Params;
    bool Enabled = true;
};

// Writes modulesDir/07A1_<factory>/07A1_<factory>.tsk holding the tasks and returns the module
// directory with a trailing delimiter.
std::string WriteTestModule(const std::string& modulesDir, const std::string& dbDir,
                            const std::string& factory, const std::vector<TestTask>& tasks);
