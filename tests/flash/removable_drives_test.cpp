// Removable drives from a mount table and block-device flags, and finding a directory on them.
#include <gtest/gtest.h>

#include "model/flash/removable_drives.h"
#include "support/temp_dir.h"

namespace {
// Fakes the two sources the drive search reads: a mount table file and a block-device tree. In
// that tree sda is fixed with partition sda1, sdb is removable with sdb1 and sdb2, and sdc is a
// removable disk with no partitions.
struct FakeSystem {
    TempDir dir;
    RemovableDriveSources sources;

    explicit FakeSystem(const std::string& mounts) {
        sources.Mounts = dir.WriteFile("mounts", mounts);
        sources.SysBlock = dir.MakeDir("block");
        Disk("sda", "0", {"sda1"});
        Disk("sdb", "1", {"sdb1", "sdb2"});
        Disk("sdc", "1", {});
    }
    void Disk(const std::string& name, const std::string& removable,
              const std::vector<std::string>& parts) {
        // The removable flag is a one-line file holding 0 or 1. Each partition is a subdirectory
        // of its disk.
        dir.WriteFile("block/" + name + "/removable", removable + "\n");
        for (const std::string& p : parts)
            dir.MakeDir("block/" + name + "/" + p);
    }
};

TEST(ListRemovableDrives, MountsOfRemovableDisksAndTheirPartitions) {
    // Only mounts on removable disks count here: the root on sda1, the proc line and sdz1 (which
    // has no block entry) are left out. The \040 escape becomes a space, and the result is sorted
    // with a trailing slash on each entry.
    FakeSystem sys(
        "/dev/sda1 / ext4 rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "/dev/sdb2 /media/u/STICK\\040TWO vfat rw 0 0\n"
        "/dev/sdc /media/u/CARD vfat rw 0 0\n"
        "/dev/sdb1 /media/u/BACKUP vfat rw 0 0\n"
        "/dev/sdz1 /media/u/GONE vfat rw 0 0\n");
    std::vector<std::string> list = {"stale"};
    // The earlier "stale" entry is replaced. The return value is -1 here with three drives, 0 with
    // exactly one drive, and -1 again with none.
    EXPECT_EQ(ListRemovableDrives(list, sys.sources), -1);
    EXPECT_EQ(list, (std::vector<std::string>{"/media/u/BACKUP/", "/media/u/CARD/",
                                              "/media/u/STICK TWO/"}));

    FakeSystem one("/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /mnt/usb vfat rw 0 0\n");
    EXPECT_EQ(ListRemovableDrives(list, one.sources), 0);
    EXPECT_EQ(list, (std::vector<std::string>{"/mnt/usb/"}));

    // Both sources are missing, so the list comes back empty.
    RemovableDriveSources none{one.dir / "no-mounts", one.dir / "no-block"};
    EXPECT_EQ(ListRemovableDrives(list, none), -1);
    EXPECT_TRUE(list.empty());
}

TEST(FindOnRemovableDrives, MovesAPathToTheDriveThatHoldsIt) {
    TempDir media;
    std::string stick = media.MakeDir("STICK");
    std::string card = media.MakeDir("CARD");
    media.MakeDir("CARD/ARC/2024");
    FakeSystem sys("/dev/sdb1 " + stick + " vfat rw 0 0\n/dev/sdc " + card + " vfat rw 0 0\n");
    std::vector<std::string> list;

    std::string existing = media / "CARD/ARC";
    // A path that exists is returned unchanged. A missing one has its drive part replaced by each
    // removable drive until a drive holds the rest of the path. Here only CARD has ARC/2024.
    EXPECT_EQ(FindOnRemovableDrives(existing, list, sys.sources), existing);
    EXPECT_EQ(FindOnRemovableDrives("/media/u/OLD/ARC/2024", list, sys.sources),
              card + "/ARC/2024");
    EXPECT_EQ(list.size(), 2u);
    // A /run/media prefix and a Windows drive letter with backslashes are stripped the same way.
    // E:\ARC becomes card + "/ARC".
    EXPECT_EQ(FindOnRemovableDrives("/run/media/u/OLD/ARC/2024", list, sys.sources),
              card + "/ARC/2024");
    EXPECT_EQ(FindOnRemovableDrives("E:\\ARC", list, sys.sources), card + "/ARC");
    // When no drive holds the remainder of the path, the result is an empty string.
    EXPECT_EQ(FindOnRemovableDrives("/media/u/OLD/NOPE", list, sys.sources), "");
}
TEST(DrivePart, WindowsDrivesMountPointsOrTheFirstComponent) {
    const std::pair<const char*, const char*> cases[] = {
        {"E:\\ARC", "E:"},
        {"/media/u/STICK/ARC", "/media/u/STICK"},
        {"/run/media/u/STICK/ARC", "/run/media/u/STICK"},
        {"/mnt/usb/ARC", "/mnt/usb"},
        {"/tmp/demo/Flash", "/tmp"},
        {"", ""},
    };
    for (const auto& [path, drive] : cases)
        EXPECT_EQ(DrivePart(path), drive) << path;
}

}  // namespace
