// Finding removable drives (mounted file systems of removable block devices) and a
// directory on them.
#pragma once

#include <string>
#include <vector>

// Where Linux tells about mounts and block devices; tests point these at temp dirs.
struct RemovableDriveSources {
    std::string Mounts = "/proc/mounts";
    std::string SysBlock = "/sys/block";
};

// Clears list and fills it with the roots of the computer's removable drives, in order: on
// Linux the mount points of removable block devices (from the default sources), on Windows
// the removable drives by letter ("E:/"). 0 when exactly one drive was found, else -1.
int ListRemovableDrives(std::vector<std::string>& list);
// The same from the given sources of Linux: the mount points of removable block devices (a
// partition counts as removable when its disk is), in mount-point order.
int ListRemovableDrives(std::vector<std::string>& list, const RemovableDriveSources& sources);

// The path itself when it is an existing directory; else the same path below the root of
// the first listed removable drive on which it exists; else "". The drive part of the path
// is a Windows drive ("E:\"), or a mount point under /media/USER, /run/media/USER or /mnt,
// or else its first component.
std::string FindOnRemovableDrives(const std::string& path, std::vector<std::string>& list);
// The same over the drives of the given sources of Linux.
std::string FindOnRemovableDrives(const std::string& path, std::vector<std::string>& list,
                                  const RemovableDriveSources& sources);

// The drive of a path: a Windows drive ("E:"), or a mount point under /media/USER,
// /run/media/USER or /mnt, or else its first component ("/tmp" of "/tmp/flash"); "" for "".
std::string DrivePart(const std::string& path);
