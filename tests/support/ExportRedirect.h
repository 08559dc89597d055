// Points the functions that a module binds to at replacements: seams for faults that a
// test cannot cause otherwise (an allocation that fails, a slot that is not left).
#pragma once

#include <windows.h>

namespace testsupport {

// Points the export name of module at replacement; returns the function it pointed at,
// or null. A module that binds to the export later calls the replacement; the ones
// bound already keep calling the original.
void* RedirectExport(HMODULE module, const char* name, void* replacement);

// Points importer's bound import of name from the library dll (any letter case, e.g.
// "msvcrt.dll") at replacement; returns the function bound there before, or null.
void* RedirectImport(HMODULE importer, const char* dll, const char* name, void* replacement);

}  // namespace testsupport
