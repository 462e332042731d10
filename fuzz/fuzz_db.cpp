// The demo configuration database for the fuzz targets.
#include "fuzz_db.h"

#include <cstdlib>

#include "demo/demo_db.h"
#include "model/configdb/config_db.h"
#include "platform/files.h"
#include "scratch_input.h"

const std::string& FuzzDbRoot() {
    // The lambda runs only on the first call. It aborts if the demo database cannot be written or
    // opened, so every later caller gets a database that is open.
    static const std::string root = [] {
        DemoConfigDbWritten written;
        std::string error;
        if (!WriteDemoConfigDb(JoinPath(FuzzScratchDir(), "db"), written, error) ||
            !ConfigDb().OpenPath(written.directory))
            std::abort();
        return written.directory;
    }();
    return root;
}

TSpisAlg& FuzzLibrary() {
    static TSpisAlg library;
    return library;
}

std::unique_ptr<Task_CL> FuzzTemplateQueue() {
    // Calling FuzzDbRoot first makes sure the database is open before the queue is built.
    return std::make_unique<Task_CL>(0x07A1, FuzzDbRoot(), "", "", "", &FuzzLibrary(), false);
}

void LoadAndListConfigDb(const std::string& path) {
    tKesh_BDZemra_forBDD7 db;
    // If the path does not open, nothing further is read.
    if (!db.Open(0, path))
        return;
    db.Reload();
    for (int kind = 0; kind < 3; ++kind) {
        for (const std::string& name : db.ListKind(kind))
            db.HasFile(name);
    }
    db.GetVersion();
}
