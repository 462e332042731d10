// Test hook loaded with LD_PRELOAD: when VELORM_KILL_AFTER_RENAMES is N, the process kills
// itself with SIGKILL right after its Nth rename has taken place, as if it had been killed from
// outside the moment that file or directory was put in place. Every write of the program that
// puts something in place ends in a rename, so N = 1, 2, … stops a command after each of them.
#include <dlfcn.h>
#include <signal.h>

#include <cstdlib>

namespace {

int renames = 0;

void Counted() {
    static const char* limit = std::getenv("VELORM_KILL_AFTER_RENAMES");
    if (limit && ++renames == std::atoi(limit))
        ::raise(SIGKILL);
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    const int result = next(from, to);
    if (result == 0)
        Counted();
    return result;
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to,
                         unsigned int flags) {
    static const auto next =
        Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    const int result = next(fromDir, from, toDir, to, flags);
    if (result == 0)
        Counted();
    return result;
}
