// Loading a shared library (a DLL on Windows) while the program runs.
#pragma once

#include <string>

// Loads the library by its file name from the system's search path (on Windows the program's
// folder first); nullptr with the reason in error when that fails. Never unloaded.
void* LoadSharedLibrary(const std::string& name, std::string& error);
// The address of a function of a loaded library; nullptr when it has none of that name.
void* SharedLibrarySymbol(void* library, const char* name);
