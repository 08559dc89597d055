// Registry values put back as they were, and child runs of the test executable.
#pragma once

#include "TestSupport.h"

#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace diagtest {

extern const wchar_t kSettingsKey[];  // HKCU: the user settings key of the default names
extern const wchar_t kPolicyKey[];    // HKCU: the user policy key of the default names
extern const wchar_t kUserShellFolders[];
extern const wchar_t kShellFolders[];

// Changes registry values and keys; the destructor puts every value back as it was
// and deletes the keys it created, newest first.
class RegistryGuard {
public:
    RegistryGuard() = default;
    RegistryGuard(const RegistryGuard&) = delete;
    RegistryGuard& operator=(const RegistryGuard&) = delete;
    ~RegistryGuard();

    // Creates the key and every missing level above it.
    void EnsureKey(HKEY root, const std::wstring& key);
    void SetDword(HKEY root, const std::wstring& key, const wchar_t* name, DWORD value);
    void SetString(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& value,
                   DWORD type = REG_SZ);
    // Remembers a value that something else (a child process) may change.
    void Save(HKEY root, const std::wstring& key, const wchar_t* name);

private:
    struct SavedValue {
        HKEY root;
        std::wstring key;
        std::wstring name;
        bool existed;
        DWORD type;
        std::vector<BYTE> data;
    };
    std::vector<SavedValue> values_;
    std::vector<std::pair<HKEY, std::wstring>> createdKeys_;
};

bool PathExists(const std::wstring& path);

struct ChildRun {
    DWORD exitCode = ~0u;
    DWORD pid = 0;
    std::string output;  // the child's standard output and error
};

// Runs exe (a copy of this test executable) with only the disabled test DISABLED_Child.<test>,
// with the environment variables vars added, and waits for it.
ChildRun RunChild(const std::wstring& exe, const char* test, const std::map<std::wstring, std::wstring>& vars);

// True in a process started by RunChild.
bool IsChild();

std::wstring EnvironmentValue(const wchar_t* name);
std::wstring SelfPath();
using testsupport::Utf8;

// Sets the last-write time of a file or folder to now minus ticks (100 ns units).
bool SetAge(const std::wstring& path, long long ticks);

}  // namespace diagtest
