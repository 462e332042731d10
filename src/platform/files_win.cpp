// The files of the operating system on Windows: wide-character paths, handles, MoveFileExW.
#include <windows.h>

#include <cwchar>

#include "platform/files.h"

namespace {
std::wstring Wide(const std::string& path) {
    // The UTF-8 text becomes UTF-16 through Utf8Path, which the wide Windows calls take.
    return Utf8Path(path).wstring();
}

// Invalid UTF-8 (a setting in the ANSI code page) and invalid UTF-16 become U+FFFD: a name that
// names nothing, never an exception.
std::wstring WideFromUtf8(std::string_view utf8) {
    // The conversion call fails for zero characters, so empty text returns before it.
    if (utf8.empty())
        return {};
    // The first call, with no buffer, gives the number of UTF-16 units needed; the second fills a
    // string of exactly that size, with no terminating NUL because the length is passed.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
    if (wide.empty())
        return {};
    // The same two calls as above: measure in bytes first, then convert.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), size, nullptr,
                        nullptr);
    return utf8;
}

std::wstring WideMode(const char* mode) {
    std::wstring wide;
    // Each mode byte is widened on its own, which is exact for ASCII modes such as "rb".
    for (; *mode != '\0'; ++mode)
        wide += wchar_t(*mode);
    return wide;
}
}  // namespace

std::filesystem::path Utf8Path(std::string_view utf8) {
    return std::filesystem::path(WideFromUtf8(utf8));
}

std::string PathUtf8(const std::filesystem::path& path) {
    std::string utf8 = Utf8FromWide(path.native());
    // Backslashes become '/', so "C:\data\a.ini" reads "C:/data/a.ini".
    for (char& c : utf8)
        if (c == '\\')
            c = '/';
    return utf8;
}

std::FILE* OpenFileStream(const std::string& path, const char* mode) {
    // _wfopen takes the UTF-16 name, so a name outside the ANSI code page still opens.
    return _wfopen(Wide(path).c_str(), WideMode(mode).c_str());
}

std::string NarrowFileName(const std::string& path) {
    const std::wstring wide = Wide(path);
    BOOL lost = FALSE;
    // WC_NO_BEST_FIT_CHARS together with the lost flag reports any character the ANSI code page
    // cannot hold exactly, instead of putting a lookalike character in its place.
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                         int(wide.size()), nullptr, 0, nullptr, &lost);
    if (!lost && size > 0) {
        std::string narrow(size_t(size), '\0');
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()),
                            narrow.data(), size, nullptr, nullptr);
        return narrow;
    }
    // A name the ANSI code page cannot hold falls back to its short form.
    std::wstring shortName(MAX_PATH, L'\0');
    const DWORD length = GetShortPathNameW(wide.c_str(), shortName.data(), MAX_PATH);
    // GetShortPathNameW gives the length without the terminator when the name fits, and the size
    // it needs when it does not, so a result of MAX_PATH or more means the buffer was too small.
    if (length == 0 || length >= MAX_PATH)
        return "";
    shortName.resize(length);
    // A volume without short names returns the long name, which may still hold characters outside
    // ASCII; only an all-ASCII name narrows exactly, one character to one byte.
    for (const wchar_t c : shortName)
        if (c >= 0x80)
            return "";
    return std::string(shortName.begin(), shortName.end());
}

std::string NarrowTemporaryDir() {
    wchar_t dir[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, dir);
    // A length above MAX_PATH is the buffer size GetTempPathW would need.
    if (length == 0 || length > MAX_PATH)
        return "";
    // The path passes through PathUtf8, which turns its backslashes into '/', and then through
    // NarrowFileName.
    return NarrowFileName(PathUtf8(std::filesystem::path(std::wstring(dir, length))));
}

bool CanWriteFile(const std::string& path) {
    if (FileExists(path)) {
        const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
        // A file with the read-only attribute is reported as not writable.
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return false;
        // OPEN_EXISTING neither creates nor truncates the file, and the share flags let the test
        // succeed while another process holds the file open.
        const HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(h);
        return true;
    }
    // A probe file made and removed at once: the only sure answer about a directory.
    const std::string dir = ExtractFilePath(path).empty() ? "./" : ExtractFilePath(path);
    const std::wstring probe =
        Wide(dir + ".velorm-write-probe-" + std::to_string(GetCurrentProcessId()));
    // FILE_FLAG_DELETE_ON_CLOSE removes the probe when its handle is closed.
    const HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(h);
    return true;
}

bool MoveFileOver(const std::string& source, const std::string& target) {
    // MOVEFILE_REPLACE_EXISTING overwrites the target, and MOVEFILE_WRITE_THROUGH returns only
    // after the move has been flushed to disk.
    return MoveFileExW(Wide(source).c_str(), Wide(target).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

PositionalFile::PositionalFile(const std::string& path) {
    // FILE_SHARE_DELETE lets other processes rename or delete the file while it is open here.
    const HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    LARGE_INTEGER size{};
    // FILE_TYPE_DISK rejects pipes, consoles and devices.
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size)) {
        CloseHandle(h);
        return;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(h);
        return;
    }
    handle_ = reinterpret_cast<intptr_t>(h);
    size_ = uint64_t(size.QuadPart);
}

PositionalFile::~PositionalFile() {
    if (IsOpen())
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

long long PositionalFile::ReadAt(uint64_t offset, void* buffer, size_t count) {
    OVERLAPPED at{};
    // The 64-bit offset is split into two halves: 0x100000010 gives OffsetHigh 1 and Offset 0x10.
    at.Offset = DWORD(offset & 0xFFFFFFFFu);
    at.OffsetHigh = DWORD(offset >> 32);
    // ReadFile takes a DWORD count, so one call reads at most 1 GiB and returns fewer bytes than
    // asked for larger requests.
    const DWORD want = count > 0x40000000u ? 0x40000000u : DWORD(count);
    DWORD got = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, want, &got, &at))
        return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    return got;
}

NewFileResult WriteNewFile(const std::string& path, const void* data, size_t size,
                           const std::string&) {
    // CREATE_NEW fails with ERROR_FILE_EXISTS on an existing name, and a share mode of 0 keeps
    // other processes out while the file is written.
    const HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_EXISTS ? NewFileResult::Exists : NewFileResult::Failed;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    while (ok && left > 0) {
        const DWORD chunk = left > 0x40000000u ? 0x40000000u : DWORD(left);
        DWORD written = 0;
        // A write that moves no bytes ends the loop as a failure, so it cannot spin forever.
        ok = WriteFile(h, p, chunk, &written, nullptr) && written > 0;
        p += written;
        left -= written;
    }
    // FlushFileBuffers makes the contents reach storage before Written is reported.
    if (ok && !FlushFileBuffers(h))
        ok = false;
    if (!CloseHandle(h))
        ok = false;
    return ok ? NewFileResult::Written : NewFileResult::Failed;
}
