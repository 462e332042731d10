// Fuzz target: the values of velorm-cli's time options ("YYYY-MM-DD HH:MM" and the others) and
// of --port ("COMn=DEVICE"). A time that is read is a real time of a real day; a port mapping
// names a port of 1 to 255 and a device.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/port_mapping.h"
#include "cli/time_option.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto time = ParseCliTime(text); time && !(*time > -693594 && *time < 2958466))
        std::abort();
    if (const auto port = ParsePortMapping(text);
        port && (port->first < 1 || port->first > 255 || port->second.empty()))
        std::abort();
    return 0;
}
