// The running program's file on Linux, from /proc.
#include <sys/stat.h>

#include <filesystem>

#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/program_info.h"

std::string ProgramFile() {
    std::error_code ec;
    // /proc/self/exe links to the running executable; a failed read gives an empty string.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : PathUtf8(exe);
}

double ProgramFileDate() {
    const std::string file = ProgramFile();
    struct stat st {};
    if (file.empty() || ::stat(file.c_str(), &st) != 0)
        return 0;
    // The modification time, with the nanoseconds cut to whole milliseconds; 0 when the file
    // cannot be found or read.
    return LocalDateTimeFromUnix(st.st_mtim.tv_sec, int(st.st_mtim.tv_nsec / 1000000));
}
