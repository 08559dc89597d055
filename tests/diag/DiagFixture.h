// Registry names and guard of the diagnostics tests, and child runs of the test executable.
#pragma once

#include "SettingsKeys.h"
#include "TestChildProcess.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <windows.h>

#include <map>
#include <string>

namespace diagtest {

using testsupport::kPolicyKey;    // under HKCU: the user policy key
using testsupport::kSettingsKey;  // under HKCU: the user settings key
extern const wchar_t kUserShellFolders[];
extern const wchar_t kShellFolders[];

// Registry values put back and created keys deleted at the end of a test.
using testsupport::RegistryGuard;

bool PathExists(const std::wstring& path);

using testsupport::ChildRun;

// Runs exe (a copy of this test executable) with only the disabled test DISABLED_Child.<test>,
// with the environment variables vars added, and waits for it.
ChildRun RunChild(const std::wstring& exe, const char* test, const std::map<std::wstring, std::wstring>& vars);

// True in a process started by RunChild.
bool IsChild();

using testsupport::EnvironmentValue;
using testsupport::Utf8;

// Sets the last-write time of a file or folder to now minus ticks (100 ns units).
bool SetAge(const std::wstring& path, long long ticks);

}  // namespace diagtest
