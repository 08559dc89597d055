#include "DiagFixture.h"

#include "HandleHolder.h"

namespace diagtest {

const wchar_t kUserShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const wchar_t kShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

namespace {
const wchar_t kChildVariable[] = L"KVDIAG_TEST_CHILD";
}

bool PathExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsChild()
{
    return !EnvironmentValue(kChildVariable).empty();
}

ChildRun RunChild(const std::wstring& exe, const char* test, const std::map<std::wstring, std::wstring>& vars)
{
    std::map<std::wstring, std::wstring> all(vars);
    all[kChildVariable] = L"1";
    return testsupport::RunTestChild({std::string("DISABLED_Child.") + test}, all, exe);
}

bool SetAge(const std::wstring& path, long long ticks)
{
    HandleHolder file(CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file)
        return false;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time;
    time.LowPart = now.dwLowDateTime;
    time.HighPart = now.dwHighDateTime;
    time.QuadPart -= static_cast<unsigned long long>(ticks);
    FILETIME written{time.LowPart, time.HighPart};
    return SetFileTime(file.get(), nullptr, nullptr, &written) != FALSE;
}

}  // namespace diagtest
