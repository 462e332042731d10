// Writing a module's task queue and the Common section of its link file.
#include "screens/link/module_files.h"

#include <stdexcept>

#include "model/queue/task_cl.h"
#include "platform/ini_file.h"
#include "reports/hex_values.h"
#include "reports/report_keys.h"

// With Erase, the whole Common section is dropped first, so only the keys written below remain in
// it. The network is written as two hex digits of its low byte: 300 is 0x12C, which becomes 0x2C.
// WayFlash is written only for a recorder source; with Keep, an older WayFlash stays. The result
// is that of Save.
bool WriteCommon(const std::string& linkFile, int source, const std::string& factory, int network,
                 const std::string& flashDir, CommonKeys others) {
    IniFile ini(linkFile);
    if (others == CommonKeys::Erase)
        ini.EraseSection(kSecCommon);
    ini.WriteInteger(kSecCommon, kKeyVS, source);
    ini.WriteString(kSecCommon, kKeyZn, factory);
    ini.WriteString(kSecCommon, kKeySetn, HexDigits(static_cast<uint8_t>(network), 2));
    if (source == kSourceFlash)
        ini.WriteString(kSecCommon, kKeyWayFlash, flashDir);
    return ini.Save();
}

// A runtime_error thrown by SaveToFile is treated like a false return. Other exception types
// propagate to the caller.
bool SaveQueue(Task_CL& queue, const std::string& path, std::string& message) {
    try {
        if (queue.SaveToFile(path, false, true))
            return true;
    } catch (const std::runtime_error&) {
    }
    message = "Не удалось записать файл " + path;
    return false;
}
