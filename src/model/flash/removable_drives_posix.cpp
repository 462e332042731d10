// Removable drives on Linux: the mounts of removable block devices.
#include "model/flash/removable_drives.h"

int ListRemovableDrives(std::vector<std::string>& list) {
    return ListRemovableDrives(list, RemovableDriveSources());
}
