#include "ResourceTestSupport.h"

#include "TestRegistry.h"
#include "TestSupport.h"

#include <memory>

namespace resourcetest {

namespace {

const wchar_t kSettingsKey[] = L"Software\\Tandrel\\Tandrel Telorand";

// Made by the first change after a restore; RestoreUserSettings ends it.
std::unique_ptr<testsupport::RegistryGuard> g_guard;

testsupport::RegistryGuard& Guard()
{
    if (!g_guard) {
        g_guard.reset(new testsupport::RegistryGuard);
        g_guard->TrackKey(HKEY_CURRENT_USER, kSettingsKey);
    }
    return *g_guard;
}

}  // namespace

std::wstring FixturePath(const std::wstring& name)
{
    return testsupport::ExecutableFolder() + L"fixtures\\fixture-" + name + L".dll";
}

HMODULE LoadFixture(const std::wstring& name)
{
    return LoadLibraryExW(FixturePath(name).c_str(), nullptr,
                          LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

void SetUserString(const std::wstring& name, const std::wstring& value)
{
    Guard().SetString(HKEY_CURRENT_USER, kSettingsKey, name, value);
}

void RemoveUserValue(const std::wstring& name)
{
    Guard().DeleteValue(HKEY_CURRENT_USER, kSettingsKey, name);
}

void RestoreUserSettings()
{
    g_guard.reset();
}

DWORD RunInFreshProcess(const std::wstring& filter)
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=" + filter +
                           L" --gtest_also_run_disabled_tests --gtest_brief=1";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(self, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return static_cast<DWORD>(-1);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

std::vector<std::string> LinesOf(const std::string& logText, const std::string& file)
{
    std::vector<std::string> lines;
    const std::string marker = " " + file + ":";
    size_t start = 0;
    while (start < logText.size()) {
        size_t end = logText.find('\n', start);
        if (end == std::string::npos)
            end = logText.size();
        std::string line = logText.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t at = line.find(marker);
        const size_t text = at == std::string::npos ? at : line.find("] ", at);
        if (text != std::string::npos)
            lines.push_back(std::string(1, line[0]) + ":" + line.substr(text + 2));
    }
    return lines;
}

}  // namespace resourcetest
