// Fuzz target: the configuration database as a directory (each part of the input a file of
// it, scratch_input.h), opened and loaded, its files listed by kind and looked up.
#include <cstddef>
#include <cstdint>

#include "fuzz_db.h"
#include "scratch_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = WriteFuzzTree("BD-Zemra", data, size);
    LoadAndListConfigDb(dir);
    return 0;
}
