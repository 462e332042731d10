// A temporary directory for a test.
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "platform/files.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
    // A new directory of a random name: creating it fails when another test took the name.
    std::mt19937_64 random{std::random_device{}()};
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const fs::path dir = base / ("velorm-test-" + std::to_string(random() % 1000000000));
        std::error_code ec;
        if (fs::create_directory(dir, ec) && !ec)
            path_ = PathUtf8(dir);
    }
    if (path_.empty())
        throw std::runtime_error("cannot make a temporary directory");
}

TempDir::~TempDir() {
    std::error_code ec;
    // Make read-only directories left by a test removable again.
    for (auto it = fs::recursive_directory_iterator(Utf8Path(path_), ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(Utf8Path(path_), ec);
}

std::string TempDir::WriteFile(const std::string& relative, const std::string& contents) const {
    fs::path p = Utf8Path(path_) / Utf8Path(relative);
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contents;
    return PathUtf8(p);
}

std::string TempDir::MakeDir(const std::string& relative) const {
    fs::path p = Utf8Path(path_) / Utf8Path(relative);
    fs::create_directories(p);
    return PathUtf8(p);
}
