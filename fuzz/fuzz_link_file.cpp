// Fuzz target: a module link file and a settings file of any bytes (two parts of the input),
// read as link settings (saved and read back) and as the program's settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "comm/link/configuration.h"
#include "comm/serial/port_list.h"
#include "output/view/view_tree.h"
#include "platform/prompts.h"
#include "scratch_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = FuzzParts(data, size);
    TConfiguration configuration;
    if (configuration.TryLoadFromFile(WriteFuzzFile("link.ini", FuzzPart(parts, 0)))) {
        ScriptedPrompts prompts;
        configuration.CheckIpSettings(prompts);
        const std::string copy = WriteFuzzFile("copy.ini", "");
        TConfiguration back;
        if (configuration.SaveToFile(copy) && !back.TryLoadFromFile(copy))
            std::abort();
    }

    const std::string settings = WriteFuzzFile("Velorm.ini", FuzzPart(parts, 1));
    ReadTreeViewType(settings);
    DeviceForCom(ReadComPortMap(settings), 1 + size % 8);
    std::vector<std::string> ports;
    ListSerialPorts(ports, settings, {{"/dev/ttyUSB0", "USB"}, {"/dev/ttyS0", "COM"}});
    for (const std::string& entry : ports) {
        int number = 0;
        ParsePortEntry(entry, number);
    }
    return 0;
}
