// Fuzz target: the configuration database as a directory (each part of the input a file of
// it, scratch_input.h), opened and loaded, its files listed by kind and looked up.
#include <cstddef>
#include <cstdint>

#include "model/configdb/config_db.h"
#include "scratch_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = WriteFuzzTree("BD-Zemra", data, size);
    tKesh_BDZemra_forBDD7 db;
    if (db.Open(0, dir)) {
        db.Reload();
        for (int kind = 0; kind < 3; ++kind) {
            for (const std::string& name : db.ListKind(kind))
                db.HasFile(name);
        }
        db.GetVersion();
    }
    return 0;
}
