// Points a module's export or import of a function at a replacement, so that a test
// sees the calls that real code makes to the system (and passes them on).
#pragma once

#include <windows.h>

namespace testsupport {

// Points the export name of module at replacement; returns the function it pointed at,
// or null. A module that binds to the export later calls the replacement; the ones
// bound already (the test program among them) keep calling the original.
void* RedirectExport(HMODULE module, const char* name, void* replacement);

// Points module's import of name from the library dll (e.g. "kernel32.dll") at
// replacement: the module's own calls, made from now on, reach it. Returns the function
// the import pointed at, or null when module imports no such function.
void* RedirectImport(HMODULE module, const char* dll, const char* name, void* replacement);

}  // namespace testsupport
