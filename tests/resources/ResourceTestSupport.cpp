#include "ResourceTestSupport.h"

#include "TestRegistry.h"
#include "TestSupport.h"

#include <map>

namespace resourcetest {

namespace {

const wchar_t kCompanyKey[] = L"Software\\Tandrel";
const wchar_t kSettingsKey[] = L"Software\\Tandrel\\Tandrel Telorand";

struct SavedValue {
    bool existed = false;
    DWORD type = 0;
    std::vector<BYTE> data;
};

struct SavedSettings {
    bool recorded = false;
    bool companyKeyExisted = false;
    bool settingsKeyExisted = false;
    std::map<std::wstring, SavedValue> values;
};

SavedSettings& Saved()
{
    static SavedSettings saved;
    return saved;
}

void Remember(const std::wstring& name)
{
    SavedSettings& saved = Saved();
    if (!saved.recorded) {
        saved.recorded = true;
        saved.companyKeyExisted = testsupport::RegistryKeyExists(HKEY_CURRENT_USER, kCompanyKey);
        saved.settingsKeyExisted = testsupport::RegistryKeyExists(HKEY_CURRENT_USER, kSettingsKey);
    }
    if (saved.values.count(name))
        return;
    SavedValue value;
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &value.type, nullptr,
                     &size) == ERROR_SUCCESS) {
        value.data.resize(size);
        value.existed = RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                                     &value.type, value.data.data(), &size) == ERROR_SUCCESS;
    }
    saved.values[name] = value;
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
    Remember(name);
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name.c_str(), REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

void RemoveUserValue(const std::wstring& name)
{
    Remember(name);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name.c_str());
}

void RestoreUserSettings()
{
    SavedSettings& saved = Saved();
    if (!saved.recorded)
        return;
    for (const auto& entry : saved.values) {
        const SavedValue& value = entry.second;
        if (value.existed)
            RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, entry.first.c_str(), value.type, value.data.data(),
                            static_cast<DWORD>(value.data.size()));
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, entry.first.c_str());
    }
    if (!saved.settingsKeyExisted)
        RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    if (!saved.companyKeyExisted)
        RegDeleteTreeW(HKEY_CURRENT_USER, kCompanyKey);
    saved = SavedSettings();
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
