// Removable drives on Windows: the drive letters of removable drives.
#include "model/flash/removable_drives.h"
#include "platform/drive_letters.h"

int ListRemovableDrives(std::vector<std::string>& list) {
    list = RemovableDriveLetters();
    return list.size() == 1 ? 0 : -1;
}
