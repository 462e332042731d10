// The simulator's pseudo-terminal on POSIX.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sim_pty.h"

namespace sim {

// Pseudo-terminals are always present in this POSIX build.
bool PtyAvailable() {
    return true;
}

bool OpenSimPty(SocketHandle& master, int& slaveFd, std::string& slavePath, std::string& error) {
    const int fd = posix_openpt(O_RDWR | O_NOCTTY);
    // The short-circuit calls grantpt and unlockpt only on a valid descriptor. On failure the
    // descriptor is closed and the outputs are left unset.
    if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0) {
        error = std::string("pseudo-terminal: ") + std::strerror(errno);
        if (fd >= 0)
            close(fd);
        return false;
    }
    master = fd;
    slavePath = ptsname(fd);
    // Holding the slave open keeps the line up between the clients' opens.
    slaveFd = open(slavePath.c_str(), O_RDWR | O_NOCTTY);
    termios tio{};
    tcgetattr(slaveFd, &tio);
    // Raw mode turns off echo, line editing and CR/LF translation, so frame bytes such as 0x0D
    // pass unchanged in both directions.
    cfmakeraw(&tio);
    tcsetattr(slaveFd, TCSANOW, &tio);
    return true;
}

void CloseSimPty(SocketHandle& master, int& slaveFd) {
    if (master != kNoSocket)
        close(static_cast<int>(master));
    if (slaveFd >= 0)
        close(slaveFd);
    master = kNoSocket;
    slaveFd = -1;
}

long ReadSimPty(SocketHandle master, uint8_t* buffer, size_t capacity) {
    return read(static_cast<int>(master), buffer, capacity);
}

void WriteSimPty(SocketHandle master, const uint8_t* bytes, size_t count) {
    const int fd = static_cast<int>(master);
    // On EINTR, EAGAIN or a zero-byte write, the loop waits up to 100 ms for POLLOUT and retries.
    // Any other error drops the rest of the bytes without a report.
    while (count > 0) {
        const ssize_t n = write(fd, bytes, count);
        if (n > 0) {
            bytes += n;
            count -= static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return;
        } else {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, 100);
        }
    }
}

}  // namespace sim
