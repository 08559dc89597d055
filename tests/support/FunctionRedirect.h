// Points a module's export or import of a function at a replacement, so that a test
// sees the calls that real code makes to the system (and passes them on).
#pragma once

#include <windows.h>

namespace testsupport {

// Points the export name of module at replacement; returns the function it pointed at,
// or null. A module that binds to the export later calls the replacement; the ones
// bound already (the test program among them) keep calling the original.
void* RedirectExport(HMODULE module, const char* name, void* replacement);

// Points every import of the function name in module's import table (from whichever
// library) at replacement: the module's own calls, made from now on, reach it. Returns
// the function the first of them pointed at, or null when module imports no such
// function. This reaches code linked into the test program, which has bound its imports
// before any test runs.
void* RedirectImport(HMODULE module, const char* name, void* replacement);

// The running program's imports of name, redirected for the lifetime of the object.
class ImportRedirection {
public:
    ImportRedirection(const char* name, void* replacement);
    ~ImportRedirection();
    ImportRedirection(const ImportRedirection&) = delete;
    ImportRedirection& operator=(const ImportRedirection&) = delete;

    // The function the imports called before; null when the program imports no such name.
    void* Original() const { return original_; }

private:
    const char* name_;
    void* original_;
};

}  // namespace testsupport
