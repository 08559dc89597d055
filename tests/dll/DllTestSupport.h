// Helpers of the tests that drive the real TAVOWinHook.dll: its path, regsvr32 runs,
// registry reads in this (32-bit) process's view, and a guard that leaves the
// registration keys as it found them.
#pragma once

#include "SyncHostTestSupport.h"
#include "TestRegistry.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace dlltest {

extern const wchar_t kClassId[];  // braced GUID texts as the scripts write them
extern const wchar_t kLibId[];
extern const wchar_t kHookKey[];  // Directory\shellex\CopyHookHandlers\TAVODriveCopyHookHandler

// out\TAVOWinHook.dll beside the test program, and the output folder with a trailing backslash.
std::wstring DllPath();
std::wstring OutFolder();

// Runs "regsvr32 /s <options> <dll>" and returns its exit code (0: success).
DWORD Regsvr32(const std::wstring& options);

// A string value (name empty: the default value); nullopt when the key or value is missing.
std::optional<std::wstring> ReadString(HKEY root, const std::wstring& path, const std::wstring& name = L"");
bool KeyExists(HKEY root, const std::wstring& path);

// Where class scripts land, under HKEY_LOCAL_MACHINE (per machine) or
// HKEY_CURRENT_USER (per user): "Software\Classes\".
extern const wchar_t kClasses[];

// Removes every registration of the DLL at destruction (machine and user), and the
// keys that registration leaves in place (Directory, shellex, CopyHookHandlers, CLSID)
// where they did not exist at construction.
class RegistrationGuard {
public:
    RegistrationGuard();
    ~RegistrationGuard();
    RegistrationGuard(const RegistrationGuard&) = delete;
    RegistrationGuard& operator=(const RegistrationGuard&) = delete;

private:
    std::vector<std::pair<HKEY, std::wstring>> missing_;
};

// The exports of the DLL, loaded into this process.
struct Exports {
    HMODULE module = nullptr;
    HRESULT(WINAPI* canUnloadNow)() = nullptr;
    HRESULT(WINAPI* getClassObject)(REFCLSID, REFIID, void**) = nullptr;
    HRESULT(WINAPI* registerServer)() = nullptr;
    HRESULT(WINAPI* unregisterServer)() = nullptr;
    HRESULT(WINAPI* install)(BOOL, LPCWSTR) = nullptr;
};
Exports LoadExports();

// Two drive folders with their markers: D:\Projects ("folder-projects") and D:\Archive
// ("folder-archive").
void WriteDriveFolders();

// The text of every file in folder whose name matches pattern (e.g. L"TAVOWinHook-*.log").
std::string ReadMatchingFiles(const std::wstring& folder, const std::wstring& pattern);

// User settings for a test program that loads the DLL: error logging into a fresh log
// folder (removed at destruction); the settings key, values set through key() and what
// the DLL's settings reader makes there are left as found.
class DllUserSettings {
public:
    explicit DllUserSettings(const std::wstring& logFolderHint);
    ~DllUserSettings();
    DllUserSettings(const DllUserSettings&) = delete;
    DllUserSettings& operator=(const DllUserSettings&) = delete;

    testsupport::TestRegistryKey& key() { return key_; }
    // The text of the DLL's log files so far, and the base folder of their "TAVO Logs" folder.
    std::string LogText() const;
    const std::wstring& LogFolder() const { return logFolder_; }

private:
    testsupport::UserSettingsKeyGuard guard_;
    std::wstring logFolder_;
    testsupport::TestRegistryKey key_;
};

}  // namespace dlltest
