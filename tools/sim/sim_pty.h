// The simulator's pseudo-terminal: a master end it serves and a slave path the clients open.
// Only POSIX systems have them; on Windows the simulator serves UDP and TCP.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net_socket.h"

namespace sim {

// True where the system has pseudo-terminals.
bool PtyAvailable();

// Opens a raw pseudo-terminal: master is waited on with WaitReadable, slaveFd is held open so
// the line stays up between the clients' opens. False with error set when that fails.
bool OpenSimPty(SocketHandle& master, int& slaveFd, std::string& slavePath, std::string& error);
void CloseSimPty(SocketHandle& master, int& slaveFd);
// Reads what the client wrote: the number of bytes, 0 or -1 when none came.
long ReadSimPty(SocketHandle master, uint8_t* buffer, size_t capacity);
void WriteSimPty(SocketHandle master, const uint8_t* bytes, size_t count);

}  // namespace sim
