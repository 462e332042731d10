// File and path helpers over std::filesystem.
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {
bool IsDelim(char c) {
    return c == '/' || c == '\\';
}

size_t NamePartStart(const std::string& path) {
    size_t i = path.size();
    while (i > 0 && !IsDelim(path[i - 1]))
        --i;
    return i;
}

// A temporary file of WriteFileAtomic is ".NAME.tmp-" and six random letters or digits.
bool IsTemporaryOf(const std::string& entry, const std::string& prefix) {
    constexpr size_t kSuffix = 6;
    return entry.size() == prefix.size() + kSuffix &&
           entry.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes the temporary files a killed writer of the same target left behind. Only those older
// than a minute go, so a writer of the same file in another process is never disturbed.
void RemoveStaleTemporaries(const std::string& dir, const std::string& prefix) {
    const auto oldest = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code ec;
    for (fs::directory_iterator it(Utf8Path(dir), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!IsTemporaryOf(PathUtf8(it->path().filename()), prefix) ||
            !it->is_regular_file(entryError) || it->is_symlink(entryError))
            continue;
        const auto written = fs::last_write_time(it->path(), entryError);
        if (!entryError && written < oldest)
            fs::remove(it->path(), entryError);
    }
}
// Six random letters and digits for a temporary file's name.
std::string RandomSuffix() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix)
        c = kLetters[pick(generator)];
    return suffix;
}
}  // namespace

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(Utf8Path(path), ec);
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(Utf8Path(path), ec);
}

std::optional<uint64_t> RegularFileSize(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(Utf8Path(path), ec);
    return ec ? std::nullopt : std::optional<uint64_t>(size);
}

uint64_t FileSize(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(Utf8Path(path), ec);
    return ec ? 0 : size;
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
    if (!path.empty() && IsDelim(path.back()))
        return path;
    return path + PathDelim;
}

std::string ExcludeTrailingPathDelimiter(const std::string& path) {
    std::string r = path;
    while (r.size() > 1 && IsDelim(r.back()))
        r.pop_back();
    return r;
}

std::string ExtractFileName(const std::string& path) {
    return path.substr(NamePartStart(path));
}

std::string ExtractFilePath(const std::string& path) {
    return path.substr(0, NamePartStart(path));
}

std::string ExtractFileExt(const std::string& path) {
    size_t start = NamePartStart(path);
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < start)
        return "";
    return path.substr(dot);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    size_t start = NamePartStart(path);
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < start)
        return path + ext;
    return path.substr(0, dot) + ext;
}

std::string ExtractBaseName(const std::string& path) {
    std::string name = ExtractFileName(path);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string JoinPath(const std::string& a, const std::string& b) {
    if (a.empty())
        return b;
    size_t skip = 0;
    while (skip < b.size() && IsDelim(b[skip]))
        ++skip;
    return IncludeTrailingPathDelimiter(a) + b.substr(skip);
}

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return r;
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && UpperCase(a) == UpperCase(b);
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

std::optional<int> ParseWholeNumber(const std::string& text) {
    const std::string t = Trim(text);
    int value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return value;
}

std::vector<DirEntry> ListDirectory(const std::string& dir) {
    std::vector<DirEntry> out;
    std::error_code ec;
    for (fs::directory_iterator it(Utf8Path(dir), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        out.push_back({PathUtf8(it->path().filename()), it->is_directory(ec2)});
    }
    std::sort(out.begin(), out.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return out;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, uint64_t maxBytes) {
    // A stream, not a positional file: a pipe (a shell's "<(...)") is read as well.
    std::FILE* file = OpenFileStream(path, "rb");
    if (file == nullptr)
        return std::nullopt;
    // Read straight into the result: room for the size the file has now and one byte more, so
    // that the end is seen in one read, growing when the file grew meanwhile.
    const uint64_t cap = maxBytes == UINT64_MAX ? maxBytes : maxBytes + 1;
    std::vector<uint8_t> data(size_t(std::min(FileSize(path), maxBytes) + 1));
    size_t size = 0;
    bool ok = true;
    for (;;) {
        if (size == data.size())
            data.resize(size_t(std::min<uint64_t>(cap, uint64_t(data.size()) * 2)));
        const size_t got = std::fread(data.data() + size, 1, data.size() - size, file);
        size += got;
        if (size > maxBytes || std::ferror(file)) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
    }
    std::fclose(file);
    if (!ok)
        return std::nullopt;
    data.resize(size);
    return data;
}

std::string WriteTemporaryBeside(const std::string& path, const void* data, size_t size) {
    const std::string dir = ExtractFilePath(path).empty() ? "./" : ExtractFilePath(path);
    const std::string prefix = "." + ExtractFileName(path) + ".tmp-";
    RemoveStaleTemporaries(dir, prefix);
    // A name another writer took in the meantime is simply passed over.
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string temporary = dir + prefix + RandomSuffix();
        const NewFileResult written = WriteNewFile(temporary, data, size, path);
        if (written == NewFileResult::Written)
            return temporary;
        if (written == NewFileResult::Failed) {
            DeleteFileAt(temporary);
            return "";
        }
    }
    return "";
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size) {
    const std::string temporary = WriteTemporaryBeside(path, data, size);
    if (temporary.empty())
        return false;
    if (MoveFileOver(temporary, path))
        return true;
    DeleteFileAt(temporary);
    return false;
}

bool WriteFileAtomic(const std::string& path, std::string_view text) {
    return WriteFileAtomic(path, text.data(), text.size());
}

bool CopyFileOverwrite(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(Utf8Path(from), Utf8Path(to), fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool DeleteFileAt(const std::string& path) {
    std::error_code ec;
    return fs::remove(Utf8Path(path), ec) && !ec;
}

bool RemoveDirectoryTree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(Utf8Path(path), ec);
    return !ec;
}
