#include "SyncHostTestSupport.h"

#include "SettingsKeys.h"
#include "StringResources.h"
#include "TestLogging.h"
#include "TestSupport.h"

#include <cwchar>

namespace testsupport {

namespace {

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// The value of " key=" in a record line, up to the next space.
std::string Field(const std::string& line, const std::string& key)
{
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos)
        return std::string();
    const size_t start = at + key.size() + 2;
    const size_t end = line.find(' ', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

SyncHostProcess::SyncHostProcess(const std::wstring& options)
{
    static LONG serial = 0;
    const std::wstring id =
        std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(InterlockedIncrement(&serial));
    folder_ = MakeTempFolder(L"synchost");
    recordFile_ = folder_ + L"\\record.txt";
    const std::wstring readyName = L"Local\\testsynchost-ready-" + id;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());

    std::wstring command =
        L"\"" + ExecutableFolder() + L"testsynchost.exe\" --record \"" + recordFile_ + L"\" --ready " + readyName;
    if (!options.empty())
        command += L" " + options;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (ready &&
        CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) {
        // Bounded only so that a broken host fails the test instead of hanging it.
        HANDLE waits[] = {ready, process_.hProcess};
        started_ = WaitForMultipleObjects(2, waits, FALSE, 60000) == WAIT_OBJECT_0;
    }
    if (ready)
        CloseHandle(ready);
}

SyncHostProcess::~SyncHostProcess()
{
    Stop();
    if (process_.hProcess) {
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
    RemoveTree(folder_);
}

void SyncHostProcess::Stop()
{
    if (!process_.hProcess)
        return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, INFINITE);
    // The pipe may outlive the process for a moment: wait until its name is gone, so
    // that the next test finds no host (bounded, so a stray server fails that test).
    const std::wstring name = ExpectedPipeName();
    for (int i = 0; i < 500; ++i) {
        if (!WaitNamedPipeW(name.c_str(), 1) && GetLastError() == ERROR_FILE_NOT_FOUND)
            break;
        Sleep(10);
    }
}

bool SyncHostProcess::WaitForExit(DWORD milliseconds)
{
    return process_.hProcess && WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0;
}

std::vector<std::string> SyncHostProcess::RecordLines() const
{
    const std::string text = ReadFileBytesOrEmpty(recordFile_);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::vector<SyncHostRequest> SyncHostProcess::Requests() const
{
    std::vector<SyncHostRequest> requests;
    for (const std::string& line : RecordLines()) {
        if (line.compare(0, 8, "request ") != 0)
            continue;
        SyncHostRequest request;
        request.line = line;
        request.raw = FromHex(Field(line, "raw"));
        request.pid = std::stoul("0" + Field(line, "pid"));
        request.level = Field(line, "level");
        requests.push_back(request);
    }
    return requests;
}

std::wstring ExpectedPipeName()
{
    wchar_t user[257] = {};
    DWORD size = 256;
    GetUserNameW(user, &size);
    return std::wstring(L"\\\\.\\pipe\\tandrel-sync-") + user;
}

bool RunningUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::string Utf16Bytes(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xff);
        bytes += static_cast<char>((c >> 8) & 0xff);
    }
    return bytes;
}

const wchar_t kFixtureStoreName[] = L"Fixture Store";
const wchar_t kFixtureBusyText[] = L"fixture: the host stayed busy";
const wchar_t kFixtureModeText[] = L"fixture: message mode not set";
const wchar_t kFixtureWriteText[] = L"fixture: request not sent";
const wchar_t kFixtureReadText[] = L"fixture: answer not read";

std::wstring FixtureOpenFailedText(const std::wstring& storeName, unsigned long error)
{
    return L"fixture: cannot reach " + storeName + L" (error " + std::to_wstring(error) + L")";
}

bool UseHostFixtureStrings()
{
    if (!CommonResourceModule)
        CommonResourceModule = LoadLibraryExW((ExecutableFolder() + L"hostfixture_strings.dll").c_str(), nullptr,
                                              LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    return CommonResourceModule != nullptr;
}

UserSettingsKeyGuard::UserSettingsKeyGuard()
{
    guard_.TrackKey(HKEY_CURRENT_USER, kSettingsKey);
}

bool UserSettingsKeyGuard::SetString(const std::wstring& name, const std::wstring& value)
{
    // Only values that are not there yet: the guard deletes what it wrote.
    if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name.c_str(), RRF_RT_ANY, nullptr, nullptr, nullptr) ==
        ERROR_SUCCESS)
        return false;
    return guard_.SetString(HKEY_CURRENT_USER, kSettingsKey, name, value);
}

void SyncHostTestEnvironment::SetUp()
{
    settings_.reset(new UserSettingsKeyGuard());
    StartTestLogging(true, true);
    ASSERT_TRUE(UseHostFixtureStrings());
}

void SyncHostTestEnvironment::TearDown()
{
    settings_.reset();
}

}  // namespace testsupport
