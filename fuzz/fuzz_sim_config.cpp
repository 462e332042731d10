// Fuzz target: the simulator's JSON configuration. Whatever the text, reading it gives a
// configuration or a readable refusal (std::runtime_error), nothing else. A configuration that
// names a task-queue file is passed over: that key reads files by the names it gives.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "sim_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find("task_queue") != std::string::npos)
        return 0;
    try {
        sim::ParseSimConfig(text);
    } catch (const std::runtime_error&) {
        // The documented refusal.
    }
    return 0;
}
