// The names in a directory, sorted.
#include "support/directory_names.h"

#include <algorithm>
#include <filesystem>

std::vector<std::string> DirectoryNames(const std::string& dir) {
    std::vector<std::string> names;
    // Only the direct entries are listed; the iterator skips "." and ".." and throws when dir
    // cannot be opened.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Sorting makes the result independent of the file system's listing order.
    std::sort(names.begin(), names.end());
    return names;
}
