// Scratch files and multi-part inputs of the fuzz targets.
#include "scratch_input.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files.h"

// The static initializer runs once per process, so every input reuses this one directory.
const std::string& FuzzScratchDir() {
    static const std::string dir = [] {
        // Memory-backed where there is such a file system: the readers' own saves sync files.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        // mkdtemp replaces the XXXXXX in place with a unique suffix and creates the directory. If
        // that fails, no target can write its files, so the process aborts.
        std::string path = (base / "velorm-fuzz-XXXXXX").string();
        if (!mkdtemp(path.data()))
            std::abort();
        // The atexit handler cannot capture, so the path is kept in a static it can name.
        static const std::string scratch = path;
        std::atexit([] { std::filesystem::remove_all(scratch); });
        return path;
    }();
    return dir;
}

std::string WriteFuzzFile(const std::string& name, std::string_view bytes) {
    const std::string path = JoinPath(FuzzScratchDir(), name);
    std::error_code ec;
    // Parent directories are created so that names such as "old/r.rpt" work. An error here is left
    // to the stream check below, which aborts.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Truncating stops a longer file from the previous input from leaving its tail behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        std::abort();
    return path;
}

// With no separator, the whole input is the single part, and an empty input gives one empty part.
// For example, "a" + separator + separator splits into {"a", "", ""}.
std::vector<std::string_view> FuzzParts(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    for (size_t at = rest.find(kFuzzPartSeparator); at != std::string_view::npos;
         at = rest.find(kFuzzPartSeparator)) {
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + kFuzzPartSeparator.size());
    }
    parts.push_back(rest);
    return parts;
}

std::string_view FuzzPart(const std::vector<std::string_view>& parts, size_t index) {
    return index < parts.size() ? parts[index] : std::string_view();
}

// Splitting the result with FuzzParts gives these parts back, unless a part itself contains the
// separator.
std::string JoinFuzzParts(const std::vector<std::string>& parts) {
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i)
        joined += (i == 0 ? "" : std::string(kFuzzPartSeparator)) + parts[i];
    return joined;
}

namespace {

// The path if it is a plain relative path of safe names, else "".
std::string SafeRelativePath(std::string_view path) {
    constexpr std::string_view kAllowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.-/";
    if (path.empty() || path.size() > 80 || path.find_first_not_of(kAllowed) != path.npos)
        return "";
    // The path is checked name by name between slashes. A leading, trailing or doubled slash
    // produces an empty name, so "a//b" is rejected at its second name.
    for (size_t start = 0;;) {
        const size_t end = path.find('/', start);
        // On the last name, end is npos, so end - start wraps to a huge count and substr takes the
        // rest of the path.
        const std::string_view name = path.substr(start, end - start);
        if (name.empty() || name == "." || name == "..")
            return "";
        if (end == std::string_view::npos)
            return std::string(path);
        start = end + 1;
    }
}

}  // namespace

std::string WriteFuzzTree(const std::string& name, const uint8_t* data, size_t size) {
    const std::string dir = JoinPath(FuzzScratchDir(), name);
    // The directory is removed first, so files from the previous input do not stay in the tree.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (std::string_view part : FuzzParts(data, size)) {
        // A part with no line break uses the whole part as the path and writes an empty file.
        const size_t end = part.find('\n');
        const std::string path = SafeRelativePath(part.substr(0, end));
        if (path.empty())
            continue;
        // A name that is already a directory, or a file where a directory is wanted, skips
        // the part.
        const std::filesystem::path file = std::filesystem::path(dir) / path;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        const std::string_view bytes =
            end == std::string_view::npos ? std::string_view() : part.substr(end + 1);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return dir;
}

// WriteFuzzTree splits at the first line break, so the path must not contain one, while the bytes
// may.
std::string FuzzTreeFile(const std::string& path, const std::string& bytes) {
    return path + "\n" + bytes;
}
