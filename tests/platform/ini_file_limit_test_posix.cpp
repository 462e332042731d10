// IniFile: a save that fails half way, made to fail by a file-size limit (POSIX only).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "support/temp_dir.h"

namespace {

std::string ReadText(const std::string& path) {
    auto data = ReadWholeFile(path);
    return data ? std::string(data->begin(), data->end()) : std::string("<unreadable>");
}

}  // namespace

TEST(IniFile, FailedSaveLeavesTheOldFileIntact) {
    TempDir dir;
    IniFile lost(dir / "no-such-dir/x.ini");
    lost.WriteString("S", "k", "v");
    EXPECT_FALSE(lost.Save());

    const std::string original = "[Common]\nWayBD=/old\n";
    const std::string path = dir.WriteFile("s.ini", original);
    IniFile ini(path);
    ini.WriteString("Common", "Big", std::string(100000, 'x'));
    // A file-size limit makes the write of the temporary file fail.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = ini.Save();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadText(path), original);
    EXPECT_EQ(ListDirectory(dir.Path()).size(), 1u);  // no temporary file left behind
}
