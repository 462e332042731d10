// Fuzz target: a zip archive of any bytes, read entry by entry and opened and loaded as the
// configuration database.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_db.h"
#include "model/configdb/zip_reader.h"
#include "scratch_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path =
        WriteFuzzFile("BD-Zemra.zip", std::string_view(reinterpret_cast<const char*>(data), size));

    ZipReader zip;
    if (zip.Open(path)) {
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < zip.Entries().size(); ++i)
            zip.Extract(i, 1 << 20, bytes);
    }

    LoadAndListConfigDb(path);
    return 0;
}
