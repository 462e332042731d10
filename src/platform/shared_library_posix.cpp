// Shared libraries on POSIX: dlopen and dlsym.
#include <dlfcn.h>

#include "platform/shared_library.h"

// dlopen's own message is kept as the reason; dlerror can still return null, and the fixed text
// covers that case.
void* LoadSharedLibrary(const std::string& name, std::string& error) {
    // RTLD_NOW resolves every symbol at load time, so a library with unresolved symbols fails here
    // and not at its first call. RTLD_LOCAL keeps its symbols out of lookups made for other
    // libraries.
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "unknown error";
    }
    return library;
}

void* SharedLibrarySymbol(void* library, const char* name) {
    return dlsym(library, name);
}
