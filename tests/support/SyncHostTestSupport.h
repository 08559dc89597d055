// The test sync host (out/testsynchost.exe) as a real process, its record of requests,
// and the fixture string library and settings key that the pipe client tests use.
#pragma once

#include "TestRegistry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// One "request" line of the host's record.
struct SyncHostRequest {
    std::string line;       // the whole record line
    std::string raw;        // every byte the host read, decoded from the line's hex
    unsigned long pid = 0;  // the client process
    std::string level;      // the impersonation level the host was given
};

class SyncHostProcess {
public:
    // Starts the host with the given options (see its usage text) plus a record file
    // and a ready event, and waits until it serves the pipe.
    explicit SyncHostProcess(const std::wstring& options = std::wstring());
    ~SyncHostProcess();
    SyncHostProcess(const SyncHostProcess&) = delete;
    SyncHostProcess& operator=(const SyncHostProcess&) = delete;

    bool Started() const { return started_; }
    // Ends the host (if still running) and waits until it is gone with its pipe.
    void Stop();
    // Waits for the host to end by itself (--count); false when it is still running.
    bool WaitForExit(DWORD milliseconds);

    std::vector<std::string> RecordLines() const;
    std::vector<SyncHostRequest> Requests() const;

private:
    std::wstring folder_;
    std::wstring recordFile_;
    PROCESS_INFORMATION process_ = {};
    bool started_ = false;
};

// "\\.\pipe\tandrel-sync-" and the logon name, worked out here on its own.
std::wstring ExpectedPipeName();

// True under Wine, which gives every pipe server impersonation level whatever
// security quality of service the client asked for.
bool RunningUnderWine();

// UTF-16LE bytes of text, as they travel through the pipe.
std::string Utf16Bytes(const std::wstring& text);

// Loads out/hostfixture_strings.dll (the tests' own host failure texts and message-store
// name) as the common resource library; returns false when it cannot be loaded.
bool UseHostFixtureStrings();

// Fixture texts of that library, formatted as the client formats them.
std::wstring FixtureOpenFailedText(const std::wstring& storeName, unsigned long error);
extern const wchar_t kFixtureStoreName[];  // IDS_HOST_MESSAGE_STORE_NAME, trimmed
extern const wchar_t kFixtureBusyText[];   // IDS_HOST_PIPE_BUSY
extern const wchar_t kFixtureModeText[];   // IDS_HOST_PIPE_MODE_FAILED
extern const wchar_t kFixtureWriteText[];  // IDS_HOST_PIPE_WRITE_FAILED
extern const wchar_t kFixtureReadText[];   // IDS_HOST_PIPE_READ_FAILED

// Deletes, at destruction, the user settings key HKCU\Software\Tandrel\Tandrel Telorand
// (and its company key) when they did not exist at construction; values written
// through Set are deleted again when the key existed.
class UserSettingsKeyGuard {
public:
    UserSettingsKeyGuard();

    bool SetString(const std::wstring& name, const std::wstring& value);

private:
    RegistryGuard guard_;
};

// The global environment of the pipe client's test programs: the user settings key
// kept as found for the whole run, test logging started, the fixture strings loaded.
class SyncHostTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<UserSettingsKeyGuard> settings_;
};

}  // namespace testsupport
