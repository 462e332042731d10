// Probing what the system the tests run on can do.
#include "support/system_features.h"

#include <filesystem>

#include "support/temp_dir.h"

bool CanMakeSymbolicLinks() {
    static const bool can = [] {
        TempDir dir;
        std::error_code ec;
        std::filesystem::create_directory_symlink(dir.MakeDir("target"), dir / "link", ec);
        return !ec;
    }();
    return can;
}
