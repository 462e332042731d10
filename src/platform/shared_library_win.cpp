// Shared libraries on Windows: LoadLibraryW and GetProcAddress.
#include <windows.h>

#include "platform/files.h"
#include "platform/shared_library.h"

void* LoadSharedLibrary(const std::string& name, std::string& error) {
    // LoadLibraryW takes a UTF-16 name, so the UTF-8 name is widened through Utf8Path first.
    const HMODULE library = LoadLibraryW(Utf8Path(name).wstring().c_str());
    // Only the numeric code from GetLastError is stored, not its message text. It is read straight
    // after the failing call, before another call can replace it.
    if (library == nullptr)
        error = "Windows error " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(library);
}

void* SharedLibrarySymbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
