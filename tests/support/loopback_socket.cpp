// Sockets of 127.0.0.1 on a free port.
#include "support/loopback_socket.h"

#include <netinet/in.h>
#include <unistd.h>

// The address is zero-initialised, so its port is 0 and the kernel picks a free one; getsockname
// then reads that port back. SOCK_CLOEXEC keeps the socket out of programs started by exec.
int BindLoopback(int type, int& port) {
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // On any failure the socket is closed, port is left untouched and -1 is returned.
        if (fd >= 0)
            close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}
