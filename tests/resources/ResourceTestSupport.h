// Helpers of the string-table and resource-library tests.
#pragma once

#include "TestSupport.h"

#include <windows.h>

#include <string>
#include <vector>

namespace resourcetest {

// A fixture library of out/fixtures (fixture-<name>.dll) and its path.
std::wstring FixturePath(const std::wstring& name);
HMODULE LoadFixture(const std::wstring& name);

// String values of the user settings key HKCU\Software\Tandrel\Tandrel Telorand.
// The first change of a value remembers what was there; RestoreUserSettings puts it
// back and removes the keys that did not exist before the first change.
void SetUserString(const std::wstring& name, const std::wstring& value);
void RemoveUserValue(const std::wstring& name);
void RestoreUserSettings();

// The lines of log text written for one source file ("KVSetting.cpp"), each as its
// severity letter, ':' and the message.
std::vector<std::string> LinesOf(const std::string& logText, const std::string& file);

using testsupport::Utf8;

}  // namespace resourcetest
