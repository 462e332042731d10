// The running program's file on Windows, from the module's own file name.
#include <windows.h>

#include <string>

#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/program_info.h"

namespace {
// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
constexpr unsigned long long kUnixEpochInFileTime = 116444736000000000ULL;
}  // namespace

std::string ProgramFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return "";
        // A length equal to the buffer size means the name was cut, so the buffer doubles and the
        // call repeats; a smaller length is the whole name.
        if (length < path.size()) {
            path.resize(length);
            return PathUtf8(std::filesystem::path(path));
        }
        path.resize(path.size() * 2);
    }
}

double ProgramFileDate() {
    const std::string file = ProgramFile();
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (file.empty() || !GetFileAttributesExW(Utf8Path(file).c_str(), GetFileExInfoStandard, &data))
        return 0;
    const unsigned long long ticks =
        (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime;
    // A write time before 1970 reads as 0, the same as a missing file.
    if (ticks < kUnixEpochInFileTime)
        return 0;
    // Ticks are 100 ns, so 10000 make a millisecond: 15000000 ticks past 1970 give 1500 ms, split
    // into 1 s and 500 ms.
    const unsigned long long ms = (ticks - kUnixEpochInFileTime) / 10000;
    return LocalDateTimeFromUnix(static_cast<long long>(ms / 1000), int(ms % 1000));
}
