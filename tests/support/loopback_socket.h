// Sockets of 127.0.0.1 on a free port, for tests that play a device or a relay themselves.
#pragma once

#include <sys/socket.h>

// A socket of type (SOCK_DGRAM or SOCK_STREAM) bound to a free port of 127.0.0.1, given back in
// port; -1 when that failed. A UDP socket made so and never read is a device that never answers.
int BindLoopback(int type, int& port);
