// Drive letters of Windows: the logical drives whose drive type is removable.
#include <windows.h>

#include "platform/drive_letters.h"

std::vector<std::string> RemovableDriveLetters() {
    std::vector<std::string> roots;
    const DWORD letters = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if ((letters & (DWORD(1) << i)) == 0)
            continue;
        const wchar_t root[] = {wchar_t(L'A' + i), L':', L'\\', L'\0'};
        if (GetDriveTypeW(root) == DRIVE_REMOVABLE)
            roots.push_back(std::string(1, char('A' + i)) + ":/");
    }
    return roots;
}
