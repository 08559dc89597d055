// Forced failures of Windows calls made by code that is linked into the test program:
// the program's own import of a function is pointed at a replacement for a while.
// (Pointing a library's export at a replacement reaches only modules that bind to it
// later; the test program has bound its imports before any test runs.)
#pragma once

#include <windows.h>

namespace testsupport {

// Points every import of the function name in module's import table (from whichever
// library) at replacement; returns the function the first of them called, or null
// when module imports no function of that name. Other modules keep calling the
// original.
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
