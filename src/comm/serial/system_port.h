// The serial ports of the operating system: opening one, listing them, the device of COMn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "comm/serial/port_list.h"
#include "comm/serial/serial_port.h"

// Opens the device exclusively for reading and writing (termios for real ports and
// pseudo-terminals on Linux, the communications functions on Windows); nullptr when it cannot
// be opened or is already held by another program.
std::unique_ptr<SerialPort> OpenSystemPort(const std::string& device);

// The serial devices of the computer: from sysfs on Linux, from the registry (with the
// devices' friendly names) on Windows.
std::vector<SerialDeviceInfo> SystemSerialDevices();

// The device of port COMn when the settings file names none: /dev/ttyS(n-1) on Linux,
// \\.\COMn on Windows.
std::string DefaultDeviceForCom(int com);
