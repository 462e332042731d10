// Listing serial devices through sysfs and keeping their COM numbers in the settings file.
#include "comm/serial/port_list.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "comm/serial/system_port.h"
#include "platform/files.h"
#include "platform/ini_file.h"

namespace fs = std::filesystem;

namespace {
const char kPortsSection[] = "Ports";

// Only the first line is read, with trailing newlines, carriage returns and blanks cut. A missing
// file gives an empty string.
std::string ReadLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// Maker and product of the nearest USB device above the port, else the driver's name.
std::string Describe(const fs::path& ttyDir) {
    std::error_code ec;
    // The device link resolves to the port's place in the device tree. The walk up looks at most 8
    // levels and stops at the root or on any filesystem error.
    fs::path dir = fs::canonical(ttyDir / "device", ec);
    for (int depth = 0; !ec && depth < 8 && dir.has_relative_path(); ++depth) {
        // The first directory with a product file is taken as the USB device; a missing
        // manufacturer leaves only the product.
        if (fs::exists(dir / "product", ec)) {
            const std::string maker = ReadLine(dir / "manufacturer");
            const std::string product = ReadLine(dir / "product");
            return maker.empty() ? product : maker + " " + product;
        }
        dir = dir.parent_path();
    }
    // Without a USB device, the driver link's last component names the port. If that link cannot
    // be read, the text is "Serial port".
    const fs::path driver = fs::read_symlink(ttyDir / "device" / "driver", ec);
    return ec ? std::string("Serial port") : PathUtf8(driver.filename());
}

// Only spaces are cut, and an all-space text gives an empty string.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool ParseNumber(const std::string& text, int& number) {
    // At most nine digits, so stoi cannot overflow an int. Signs, blanks and empty text are
    // rejected.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    number = std::stoi(text);
    return true;
}

// The number of a port name "COMn" (any letter case, n from 1); 0 for any other name.
int ComNumber(const std::string& name) {
    int n = 0;
    // "com7" gives 7, while "COM0", "COM" alone and "COM7a" give 0 and so count as no port.
    if (name.size() > 3 && SameText(name.substr(0, 3), "COM") && ParseNumber(name.substr(3), n))
        return n;
    return 0;
}

// "\Device\Silabser0" -> "Silabser": the last component without its instance number.
std::string DriverName(const std::string& deviceObject) {
    std::string name = ExtractFileName(deviceObject);
    // "Silabser0" loses its trailing digits; a name made only of digits falls back to "Serial
    // port".
    while (!name.empty() && name.back() >= '0' && name.back() <= '9')
        name.pop_back();
    return name.empty() ? std::string("Serial port") : name;
}

// "USB Serial Port (COM3)" -> "USB Serial Port".
std::string WithoutPortPart(const std::string& friendly, const std::string& port) {
    const std::string part = " (" + port + ")";
    // The suffix must match in any letter case and leave something before it; otherwise the
    // friendly name stays whole.
    if (friendly.size() > part.size() &&
        SameText(friendly.substr(friendly.size() - part.size()), part))
        return friendly.substr(0, friendly.size() - part.size());
    return friendly;
}
}  // namespace

std::vector<SerialDeviceInfo> ScanSerialDevices(const std::string& sysClassTty) {
    std::vector<SerialDeviceInfo> devices;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Utf8Path(sysClassTty), ec)) {
        const fs::path dir = entry.path();
        if (!fs::exists(dir / "device", ec))
            continue;
        // Legacy ports exist whether or not a UART answers; type 0 means none was found.
        if (fs::exists(dir / "type", ec) && ReadLine(dir / "type") == "0")
            continue;
        devices.push_back({"/dev/" + PathUtf8(dir.filename()), Describe(dir)});
    }
    std::sort(devices.begin(), devices.end(),
              [](const auto& a, const auto& b) { return a.device < b.device; });
    return devices;
}

std::vector<SerialDeviceInfo> SerialDevicesFromRegistry(
    const std::vector<SerialCommEntry>& entries,
    const std::map<std::string, std::string>& friendlyNames) {
    // Keyed by number, so the result is sorted numerically ("COM10" after "COM2") and the first
    // entry of each number wins.
    std::map<int, SerialDeviceInfo> ports;
    for (const auto& entry : entries) {
        // Registry strings may carry their terminating zeros and blanks.
        std::string port = entry.portName.substr(0, entry.portName.find('\0'));
        // Upper-cased so the friendly names are looked up as "COM4" whatever case the registry
        // used.
        port = UpperCase(Trim(port));
        const int n = ComNumber(port);
        if (n == 0 || ports.count(n) != 0)
            continue;
        const auto friendly = friendlyNames.find(port);
        const std::string description = friendly != friendlyNames.end()
                                            ? WithoutPortPart(Trim(friendly->second), port)
                                            : DriverName(Trim(entry.deviceObject));
        ports[n] = {port, description};
    }
    std::vector<SerialDeviceInfo> devices;
    for (auto& [n, device] : ports)
        devices.push_back(std::move(device));
    return devices;
}

ComPortMap ReadComPortMap(const std::string& settingsFile) {
    ComPortMap ports;
    for (const auto& [key, device] : IniFile(settingsFile).ReadSectionValues(kPortsSection)) {
        int n = 0;
        // Only the characters after the first three are parsed as the number. A later key with the
        // same number replaces an earlier one.
        if (key.size() > 3 && ParseNumber(key.substr(3), n))
            ports[n] = device;
    }
    return ports;
}

std::string DeviceForCom(const ComPortMap& ports, int com) {
    const auto found = ports.find(com);
    // A COMn without an entry falls back to the system's default device for that number.
    return found != ports.end() ? found->second : DefaultDeviceForCom(com);
}

void ListSerialPorts(std::vector<std::string>& list, const std::string& settingsFile,
                     const std::vector<SerialDeviceInfo>& devices) {
    list.clear();
    IniFile ini(settingsFile);
    std::map<std::string, int> numbers;
    std::set<int> used;
    // Numbers already in the settings file, then those of devices that are themselves COMn ports,
    // are reserved before any new number is handed out.
    for (const auto& [n, device] : ReadComPortMap(settingsFile)) {
        numbers[device] = n;
        used.insert(n);
    }
    for (const auto& d : devices)
        if (const int n = ComNumber(d.device); n != 0) {
            numbers[d.device] = n;
            used.insert(n);
        }
    bool changed = false;
    for (const auto& d : devices) {
        if (numbers.count(d.device) != 0)
            continue;
        // Takes the lowest free number: with 1 and 3 used, the first new device gets 2 and the
        // next gets 4.
        int n = 1;
        while (used.count(n) != 0)
            ++n;
        used.insert(n);
        numbers[d.device] = n;
        ini.WriteString(kPortsSection, "COM" + std::to_string(n), d.device);
        changed = true;
    }
    // The file is written only when a number was added.
    if (changed)
        ini.Save();
    for (const auto& d : devices) {
        const std::string entry = "COM" + std::to_string(numbers[d.device]) + " - " + d.description;
        // A COMn device would repeat its own name, so only other devices show the device in
        // parentheses.
        list.push_back(ComNumber(d.device) != 0 ? entry : entry + " (" + d.device + ")");
    }
}

int ParsePortEntry(const std::string& text, int& number) {
    if (text.empty())
        return 3;
    const auto dash = text.find('-');
    std::string middle;
    if (text.size() > 3)
        middle =
            dash == std::string::npos || dash < 3 ? text.substr(3, 3) : text.substr(3, dash - 3);
    int n = 0;
    // A text of three characters or fewer leaves the middle empty and returns 4.
    if (!ParseNumber(Trim(middle), n))
        return 4;
    number = n;
    return 0;
}
