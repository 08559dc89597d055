// Runs one test of this program again in a process of its own: for what happens once
// per process (a module's first load, its one-time set-up) and for faults that the
// process cannot take back.
#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace testsupport {

struct ChildTestRun {
    DWORD exitCode = ~0u;
    bool passed = false;  // the child ran exactly that one test, and it passed
    std::string output;   // the child's standard output and error
};

// Runs the disabled test DISABLED_Child.<test> of this program alone, with the
// environment variables vars added, and waits for it.
ChildTestRun RunChildTest(const std::string& test, const std::map<std::wstring, std::wstring>& vars = {});

}  // namespace testsupport
