// Windows has no pseudo-terminals: the pty carriers are refused with a reason.
#include "sim_pty.h"

namespace sim {

bool PtyAvailable() {
    return false;
}

bool OpenSimPty(SocketHandle&, int&, std::string&, std::string& error) {
    error = "pseudo-terminals are not available on Windows; use --udp or --tcp";
    return false;
}

void CloseSimPty(SocketHandle& master, int& slaveFd) {
    master = kNoSocket;
    slaveFd = -1;
}

long ReadSimPty(SocketHandle, uint8_t*, size_t) {
    return -1;
}

void WriteSimPty(SocketHandle, const uint8_t*, size_t) {}

}  // namespace sim
