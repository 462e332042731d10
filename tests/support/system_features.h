// What the system the tests run on can do; a test that needs more is skipped with the reason.
#pragma once

#include <gtest/gtest.h>

// True when symbolic links can be made (not on Windows without special rights, nor in Wine).
bool CanMakeSymbolicLinks();

#define SKIP_WITHOUT_SYMBOLIC_LINKS()                                                  \
    if (!CanMakeSymbolicLinks())                                                       \
    GTEST_SKIP() << "symbolic links cannot be made on this system; the test is about " \
                    "following or not following them"

// Skips a test of behaviour that Windows does not have, with the reason.
#ifdef _WIN32
#define SKIP_ON_WINDOWS(reason) GTEST_SKIP() << reason
#else
#define SKIP_ON_WINDOWS(reason)
#endif
