// WriteFileAtomic: the temporary files a killed writer left beside the target.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Writing a target removes its own temporaries older than a minute and nothing else: not a
// fresh one (another process may be writing it now), not those of other targets, not files
// that merely look alike.
TEST(WriteFileAtomic, RemovesStaleTemporariesOfTheSameTarget) {
    struct Entry {
        const char* name;
        int ageSeconds;
        bool removed;
    };
    const Entry entries[] = {
        {".Velorm.ini.tmp-a1B2c3", 120, true},   // left by a killed writer
        {".Velorm.ini.tmp-ZZZZZZ", 3600, true},  //
        {".Velorm.ini.tmp-q9w8e7", 5, false},    // being written right now
        {".Other.ini.tmp-a1B2c3", 120, false},   // another target's
        {".Velorm.ini.tmp-a1B2c", 120, false},   // not mkstemp's six characters
        {".Velorm.ini.tmp-a1B2c3d", 120, false}, {".Velorm.ini.tmp-a1B-c3", 120, false},
        {"Velorm.ini.tmp-a1B2c3", 120, false},  // not hidden
    };
    TempDir dir;
    const auto now = fs::file_time_type::clock::now();
    for (const Entry& e : entries) {
        dir.WriteFile(e.name, "partial");
        fs::last_write_time(dir / e.name, now - std::chrono::seconds(e.ageSeconds));
    }
    fs::create_directory(dir / ".Velorm.ini.tmp-dir123");
    // Windows cannot set the time of a directory through this call; a young one stays too.
    std::error_code ignored;
    fs::last_write_time(dir / ".Velorm.ini.tmp-dir123", now - std::chrono::hours(1), ignored);

    ASSERT_TRUE(WriteFileAtomic(dir / "Velorm.ini", "[Common]\n"));

    for (const Entry& e : entries)
        EXPECT_EQ(FileExists(dir / e.name), !e.removed) << e.name;
    EXPECT_TRUE(DirectoryExists(dir / ".Velorm.ini.tmp-dir123"));
    EXPECT_TRUE(FileExists(dir / "Velorm.ini"));
}

}  // namespace
