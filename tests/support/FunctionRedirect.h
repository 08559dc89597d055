// Points a module's export of a function at a replacement, so that a test sees the
// calls that real code makes to the system (and passes them on).
#pragma once

#include <windows.h>

namespace testsupport {

// Points the export name of module at replacement; returns the function it pointed at,
// or null. A module that binds to the export later calls the replacement; the ones
// bound already (the test program among them) keep calling the original.
void* RedirectExport(HMODULE module, const char* name, void* replacement);

}  // namespace testsupport
