// File and path helpers over std::filesystem.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Whether WriteFileAtomic syncs a file before it replaces the old one. Fuzz builds do not: their
// targets save thousands of scratch files a second that are thrown away, and the disk would
// make them crawl. The program itself always syncs.
#ifdef VELORM_FUZZ_BUILD
constexpr bool kSyncWrites = false;
#else
constexpr bool kSyncWrites = true;
#endif

bool IsDelim(char c) {
    return c == '/' || c == '\\';
}

// Index just past the last "/" or "\", or 0 when there is none. For "a/b.txt" it is 2.
size_t NamePartStart(const std::string& path) {
    size_t i = path.size();
    while (i > 0 && !IsDelim(path[i - 1]))
        --i;
    return i;
}

// A temporary file of WriteFileAtomic is ".NAME.tmp-" and mkstemp's six letters or digits.
bool IsTemporaryOf(const std::string& entry, const std::string& prefix) {
    // The six characters mkstemp puts in place of "XXXXXX".
    constexpr size_t kSuffix = 6;
    return entry.size() == prefix.size() + kSuffix &&
           entry.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes the temporary files a killed writer of the same target left behind. Only those older
// than a minute go, so a writer of the same file in another process is never disturbed.
void RemoveStaleTemporaries(const std::string& dir, const std::string& prefix) {
    // Entries last written before this moment count as stale.
    const auto oldest = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(dir), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        // is_regular_file follows links, so symbolic links need their own test. Only plain files
        // named like a temporary of this target are touched.
        if (!IsTemporaryOf(it->path().filename().string(), prefix) ||
            !it->is_regular_file(entryError) || it->is_symlink(entryError))
            continue;
        const auto written = fs::last_write_time(it->path(), entryError);
        if (!entryError && written < oldest)
            fs::remove(it->path(), entryError);
    }
}
}  // namespace

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(fs::path(path), ec);
}

uint64_t FileSize(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(fs::path(path), ec);
    // Errors become 0, so a missing file and an empty one look alike.
    return ec ? 0 : size;
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
    if (!path.empty() && IsDelim(path.back()))
        return path;
    return path + PathDelim;
}

std::string ExcludeTrailingPathDelimiter(const std::string& path) {
    std::string r = path;
    // At least one character is kept, so "/" stays "/" and "a//" becomes "a".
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
    // rfind searches the whole path. A dot before the name part lies in a directory name, so
    // "d.x/name" has no extension.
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
    // The last dot counts: "a.tar.gz" gives "a.tar", and ".profile" gives "".
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// With an empty a, b comes back untouched, leading delimiters included. Otherwise b's leading
// delimiters are dropped: "x" and "/y" give "x/y".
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
    // Every byte up to the space counts as blank, control characters included. UTF-8 bytes of 0x80
    // and above stay.
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

std::optional<int> ParseWholeNumber(const std::string& text) {
    const std::string t = Trim(text);
    int value = 0;
    // Trailing text or a value out of int range gives nullopt. " 12 " gives 12, "12a" and "" give
    // nullopt, and a leading "+" is refused by from_chars.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return value;
}

std::vector<DirEntry> ListDirectory(const std::string& dir) {
    std::vector<DirEntry> out;
    std::error_code ec;
    // The walk stops at the first error and keeps what was listed so far. An entry whose type
    // cannot be told counts as no directory.
    for (fs::directory_iterator it(fs::path(dir), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        out.push_back({it->path().filename().string(), it->is_directory(ec2)});
    }
    std::sort(out.begin(), out.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return out;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, uint64_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // Read straight into the result: room for the size the file has now and one byte more, so
    // that the end is seen in one read, growing when the file grew meanwhile.
    struct stat st {};
    // 0 when fstat fails or reports no size. The loop below then grows the buffer as data arrives.
    const uint64_t expected = ::fstat(fd, &st) == 0 && st.st_size > 0 ? uint64_t(st.st_size) : 0;
    // One byte past the limit must fit, so that a larger file is noticed. UINT64_MAX is left as it
    // is so the sum cannot wrap.
    const uint64_t cap = maxBytes == UINT64_MAX ? maxBytes : maxBytes + 1;
    // A 100-byte file gets 101 bytes: the first read fills 100, and the next returns 0 into the
    // spare byte, which ends the loop without a resize.
    std::vector<uint8_t> data(size_t(std::min(expected, maxBytes) + 1));
    size_t size = 0;
    bool ok = true;
    for (;;) {
        // Doubles the buffer, but never past cap.
        if (size == data.size())
            data.resize(size_t(std::min<uint64_t>(cap, uint64_t(data.size()) * 2)));
        const ssize_t got = ::read(fd, data.data() + size, data.size() - size);
        // A read cut short by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        // 0 is the end of the file. A negative result is an error, so nullopt is returned.
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        size += size_t(got);
        // More bytes than maxBytes means the file is over the limit, so nullopt is returned.
        if (size > maxBytes) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    data.resize(size);
    return data;
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size) {
    // The temporary file lives in the target's own directory, or "./" when the path has none. That
    // keeps the rename on one file system.
    const std::string dir = ExtractFilePath(path).empty() ? "./" : ExtractFilePath(path);
    const std::string prefix = "." + ExtractFileName(path) + ".tmp-";
    // Leftovers are cleared before a new temporary file is made, so they cannot pile up.
    RemoveStaleTemporaries(dir, prefix);
    std::string tmpl = dir + prefix + "XXXXXX";
    int fd = mkstemp(tmpl.data());
    if (fd < 0)
        return false;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    // write may take fewer bytes than asked for, so the loop runs until all are out or an error
    // that is not EINTR stops it.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    // With syncing on, the data reaches the disk before the rename can make it the target.
    if (ok && kSyncWrites && ::fsync(fd) != 0)
        ok = false;
    if (::close(fd) != 0)
        ok = false;
    // Keep the permissions of the file being replaced (mkstemp makes it 0600).
    struct stat st {};
    // Used when no file exists at path yet.
    mode_t mode = 0644;
    if (::stat(path.c_str(), &st) == 0)
        mode = st.st_mode & 07777;
    if (ok)
        ::chmod(tmpl.c_str(), mode);
    // rename replaces the target in one step, so readers see the old file or the new one.
    if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0)
        ok = false;
    // On any failure the temporary file is removed, and the target keeps its old contents.
    if (!ok)
        ::unlink(tmpl.c_str());
    return ok;
}

bool WriteFileAtomic(const std::string& path, std::string_view text) {
    return WriteFileAtomic(path, text.data(), text.size());
}

bool CopyFileOverwrite(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(fs::path(from), fs::path(to), fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool DeleteFileAt(const std::string& path) {
    std::error_code ec;
    // fs::remove returns false for a path that does not exist, so deleting a missing file reports
    // false.
    return fs::remove(fs::path(path), ec) && !ec;
}

bool RemoveDirectoryTree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(fs::path(path), ec);
    return !ec;
}
