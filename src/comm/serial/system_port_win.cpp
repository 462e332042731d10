// Serial ports on Windows: the communications functions (DCB for the format, COMMTIMEOUTS
// for the time-outs of each read and write, EscapeCommFunction and GetCommModemStatus for
// the modem lines); the devices listed from the registry with their friendly names.
#include <windows.h>
// after windows.h
#include <devguid.h>
#include <setupapi.h>

#include <cstring>
#include <map>

#include "comm/serial/system_port.h"
#include "platform/files.h"

namespace {

// Only these eight standard rates pass, so Configure refuses any other baud before it touches the
// port. For example, 38400 is accepted and 14400 returns false.
bool SupportedSpeed(int baud) {
    for (const int speed : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        if (baud == speed)
            return true;
    return false;
}

// Converts UTF-8 text to a wide string through the path helpers, for the W-suffixed Win32 calls.
std::wstring Wide(const std::string& text) {
    return Utf8Path(text).wstring();
}

// The reverse of Wide: registry and SetupAPI wide strings become UTF-8.
std::string Utf8(const std::wstring& text) {
    return PathUtf8(std::filesystem::path(text));
}

// Owns the handle that OpenSystemPort hands over and closes it when destroyed. It keeps the last
// time-outs it set, so repeated reads and writes with the same wait skip SetCommTimeouts.
class CommPort : public SerialPort {
  public:
    explicit CommPort(HANDLE handle) : handle_(handle) {}
    ~CommPort() override { CloseHandle(handle_); }

    bool Configure(const SerialFormat& format) override {
        if (!SupportedSpeed(format.baud))
            return false;
        // The current state is read first so that fields not set below keep the driver's values.
        // DCBlength must be filled in before GetCommState.
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        if (!GetCommState(handle_, &dcb))
            return false;
        dcb.BaudRate = DWORD(format.baud);
        // The frame is always 8 data bits with no parity, and one or two stop bits from the
        // format.
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        dcb.Parity = NOPARITY;
        dcb.ByteSize = 8;
        dcb.StopBits = format.twoStopBits ? TWOSTOPBITS : ONESTOPBIT;
        // CTS flow control drives RTS as well, as termios' CRTSCTS does.
        dcb.fOutxCtsFlow = format.ctsFlow ? TRUE : FALSE;
        // Without CTS flow, RTS is simply held on, and DTR is held on in every case. DSR flow,
        // XON/XOFF and abort-on-error are all off, so a line error does not halt later reads and
        // writes.
        dcb.fRtsControl = format.ctsFlow ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.fNull = FALSE;
        dcb.fErrorChar = FALSE;
        dcb.fAbortOnError = FALSE;
        return SetCommState(handle_, &dcb) != 0;
    }

    int Read(uint8_t* buffer, size_t count, int timeoutMs) override {
        // A read waits for all bytes or the total time-out; with no time-out it takes only
        // what has come.
        COMMTIMEOUTS t = timeouts_;
        // Interval and multiplier at 0 leave only the total constant. For example, count 13 with
        // 200 ms returns whatever arrived within 200 ms, or sooner once 13 bytes are in.
        t.ReadIntervalTimeout = timeoutMs > 0 ? 0 : MAXDWORD;
        t.ReadTotalTimeoutMultiplier = 0;
        t.ReadTotalTimeoutConstant = timeoutMs > 0 ? DWORD(timeoutMs) : 0;
        if (!ApplyTimeouts(t))
            return -1;
        DWORD got = 0;
        if (!ReadFile(handle_, buffer, DWORD(count), &got, nullptr))
            return got > 0 ? int(got) : -1;
        return int(got);
    }

    bool Write(const uint8_t* buffer, size_t count, int timeoutMs) override {
        COMMTIMEOUTS t = timeouts_;
        t.WriteTotalTimeoutMultiplier = 0;
        // A wait of zero or less becomes 1 ms rather than 0, since with both write fields zero
        // Windows applies no write time-out at all.
        t.WriteTotalTimeoutConstant = timeoutMs > 0 ? DWORD(timeoutMs) : 1;
        DWORD written = 0;
        // Success needs every byte accepted; a partial write before the time-out counts as
        // failure.
        return ApplyTimeouts(t) && WriteFile(handle_, buffer, DWORD(count), &written, nullptr) &&
               written == count;
    }

    // Drops the driver's receive buffer and aborts pending reads; output is left alone.
    void PurgeInput() override { PurgeComm(handle_, PURGE_RXCLEAR | PURGE_RXABORT); }
    void SetDtr(bool on) override { EscapeCommFunction(handle_, on ? SETDTR : CLRDTR); }
    void SetRts(bool on) override { EscapeCommFunction(handle_, on ? SETRTS : CLRRTS); }
    void SetBreak(bool on) override { EscapeCommFunction(handle_, on ? SETBREAK : CLRBREAK); }
    // Each query reads the modem status afresh. A failed GetCommModemStatus reads as 0, so CTS and
    // DCD then look off.
    bool Cts() override { return (ModemStatus() & MS_CTS_ON) != 0; }
    bool Dcd() override { return (ModemStatus() & MS_RLSD_ON) != 0; }

  private:
    // Sets the time-outs when they differ from those the port has.
    bool ApplyTimeouts(const COMMTIMEOUTS& t) {
        // applied_ forces the first call through, because timeouts_ starts zeroed and an all-zero
        // request must still reach the driver once. After that, a bytewise-equal request skips the
        // system call.
        if (applied_ && std::memcmp(&t, &timeouts_, sizeof t) == 0)
            return true;
        if (!SetCommTimeouts(handle_, const_cast<COMMTIMEOUTS*>(&t)))
            return false;
        // Recorded only after success, so a failed set is attempted again on the next call.
        timeouts_ = t;
        applied_ = true;
        return true;
    }
    DWORD ModemStatus() {
        DWORD status = 0;
        return GetCommModemStatus(handle_, &status) ? status : 0;
    }

    HANDLE handle_;
    COMMTIMEOUTS timeouts_{};
    bool applied_ = false;
};

// The string values of an open registry key, by name.
std::vector<SerialCommEntry> SerialCommValues(HKEY key) {
    std::vector<SerialCommEntry> entries;
    // Enumerates by index until ERROR_NO_MORE_ITEMS. A value that fails, for example because its
    // name or data exceeds the 512-character buffers, or that is not REG_SZ, is skipped rather
    // than ending the list.
    for (DWORD index = 0;; ++index) {
        wchar_t name[512];
        DWORD nameLength = 512;
        wchar_t data[512] = {};
        // One character is held back from the capacity, so data stays zero-terminated even when
        // the stored string has no terminator.
        DWORD dataBytes = sizeof data - sizeof(wchar_t);
        DWORD type = 0;
        const LONG result = RegEnumValueW(key, index, name, &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data), &dataBytes);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result != ERROR_SUCCESS || type != REG_SZ)
            continue;
        // nameLength comes back in characters, while dataBytes is a byte count and is divided by
        // the character size.
        entries.push_back({Utf8(std::wstring(name, nameLength)),
                           Utf8(std::wstring(data, dataBytes / sizeof(wchar_t)))});
    }
    return entries;
}

// Port name → friendly name of every device of the ports class the device manager knows.
std::map<std::string, std::string> FriendlyNames() {
    std::map<std::string, std::string> names;
    // Only present devices of the Ports class are listed. If this fails the map is empty, and
    // SystemSerialDevices still returns the registry ports, just without friendly names.
    const HDEVINFO set =
        SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return names;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    // SetupDiEnumDeviceInfo returns false past the last device, which ends the loop.
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &device); ++i) {
        const HKEY key =
            SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE)
            continue;
        wchar_t port[64] = {};
        // The same held-back character keeps the port name terminated.
        DWORD portBytes = sizeof port - sizeof(wchar_t);
        const bool hasPort =
            RegQueryValueExW(key, L"PortName", nullptr, nullptr, reinterpret_cast<BYTE*>(port),
                             &portBytes) == ERROR_SUCCESS;
        // The key is closed straight after the query, before the friendly name is read, so it
        // never outlives its pass.
        RegCloseKey(key);
        wchar_t friendly[256] = {};
        if (hasPort &&
            SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_FRIENDLYNAME, nullptr,
                                              reinterpret_cast<BYTE*>(friendly),
                                              sizeof friendly - sizeof(wchar_t), nullptr))
            names[UpperCase(Utf8(port))] = Utf8(friendly);
    }
    SetupDiDestroyDeviceInfoList(set);
    return names;
}

}  // namespace

std::unique_ptr<SerialPort> OpenSystemPort(const std::string& device) {
    // "COM3" and "\\.\COM3" both name the port; the long form also reaches COM10 and up.
    const std::string path = device.rfind("\\\\.\\", 0) == 0 ? device : "\\\\.\\" + device;
    // No sharing: a port another program holds cannot be opened, as on Linux.
    const HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return nullptr;
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    // A handle that opens but is not a character device, or whose comm state cannot be read, is
    // rejected. It is closed first so it does not leak.
    if (GetFileType(h) != FILE_TYPE_CHAR || !GetCommState(h, &dcb)) {
        CloseHandle(h);
        return nullptr;
    }
    return std::make_unique<CommPort>(h);
}

std::vector<SerialDeviceInfo> SystemSerialDevices() {
    HKEY key = nullptr;
    // If the SERIALCOMM key cannot be opened, no devices are reported at all.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return {};
    const std::vector<SerialCommEntry> entries = SerialCommValues(key);
    // The key is closed before FriendlyNames runs, because the entries have already been copied
    // out.
    RegCloseKey(key);
    return SerialDevicesFromRegistry(entries, FriendlyNames());
}

std::string DefaultDeviceForCom(int com) {
    // The prefixed form works for any number; for example, 15 gives "\\.\COM15".
    return "\\\\.\\COM" + std::to_string(com);
}
