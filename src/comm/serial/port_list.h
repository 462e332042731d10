// Serial ports of the computer as "COMn - description" entries, and COMn to device names.
#pragma once

#include <map>
#include <string>
#include <vector>

// A serial device of the computer.
struct SerialDeviceInfo {
    std::string device;       // /dev/ttyUSB0, or COM3 on Windows
    std::string description;  // USB maker and product, the friendly name, or the driver name
};

// Serial devices that exist in a sysfs tree (/sys/class/tty on Linux), sorted by name.
// Legacy 8250 ports without a detected UART are left out.
std::vector<SerialDeviceInfo> ScanSerialDevices(const std::string& sysClassTty);

// A value of the registry key HARDWARE\DEVICEMAP\SERIALCOMM: the driver's device object
// ("\Device\Silabser0") and the port it made ("COM4").
struct SerialCommEntry {
    std::string deviceObject;
    std::string portName;
};

// The ports of the registry's entries, in the order of their numbers; each described by its
// friendly name (friendlyNames: port name → "CP210x USB to UART Bridge (COM4)", the port
// part left out) or else by the driver part of the device object ("Silabser"). Entries that
// are no COMn port, and repeated ports, are left out.
std::vector<SerialDeviceInfo> SerialDevicesFromRegistry(
    const std::vector<SerialCommEntry>& entries,
    const std::map<std::string, std::string>& friendlyNames);

// COMn number → device name, as the section "Ports" of the settings file (keys "COM1"…, in
// any letter case) or the command line gives it.
using ComPortMap = std::map<int, std::string>;

// The numbered entries of the section "Ports" of the settings file.
ComPortMap ReadComPortMap(const std::string& settingsFile);

// Device of port COMn: its entry in the map, else the system's device of that number
// (/dev/ttyS(n-1) on Linux, \\.\COMn on Windows).
std::string DeviceForCom(const ComPortMap& ports, int com);

// Fills the list with "COM" + number + " - " + description + " (" + device + ")" for every
// device. Devices without a number in the section "Ports" get the lowest free one, which is
// written there so that the number stays the same from then on. A device that is itself a
// port COMn (Windows) keeps its number and is listed as "COMn - " + description.
void ListSerialPorts(std::vector<std::string>& list, const std::string& settingsFile,
                     const std::vector<SerialDeviceInfo>& devices);

// The port number of such an entry: 0 and the number; 3 for an empty text, 4 when no
// number can be read.
int ParsePortEntry(const std::string& text, int& number);
