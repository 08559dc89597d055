// The test program run again as a child process, for cases that need a process of their
// own (what is built once per process). A child case is a disabled test (its suite name
// starts with DISABLED_): it runs only in a child that asks for it by name.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct ChildRun {
    DWORD exitCode = ~0u;  // ~0u: the child did not start
    DWORD pid = 0;
    std::string output;  // the child's standard output and error
    // The tests the child's report lists as run to their end ("Suite.Name"), and what
    // differs from the tests asked for (empty when they are exactly those).
    std::vector<std::string> ran;
    std::string mismatch;
};

// Runs program (empty: this test program) with only the named tests ("Suite.Name"),
// the environment variables of this process plus environment (a name given there
// replaces the inherited value), and waits for it to end.
ChildRun RunTestChild(const std::vector<std::string>& tests,
                      const std::map<std::wstring, std::wstring>& environment = {},
                      const std::wstring& program = std::wstring());

// Success when the child exited with 0 having run exactly the tests asked for; the
// failure message holds the exit code, the mismatch and the child's output.
::testing::AssertionResult ChildPassed(const ChildRun& run);

}  // namespace testsupport
