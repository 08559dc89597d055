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
    ChildRun run;
    const std::wstring outputFolder = testsupport::MakeTempFolder(L"child");
    const std::wstring outputPath = outputFolder + L"\\output.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HandleHolder output(CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));

    std::map<std::wstring, std::wstring> all(vars);
    all[kChildVariable] = L"1";
    for (const auto& var : all)
        SetEnvironmentVariableW(var.first.c_str(), var.second.c_str());

    std::wstring command = L"\"" + exe + L"\" --gtest_also_run_disabled_tests --gtest_filter=DISABLED_Child.";
    command.append(test, test + strlen(test));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output.get();
    startup.hStdError = output.get();
    PROCESS_INFORMATION process{};
    if (CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        ThreadHandleHolder processHandle(process.hProcess);
        ThreadHandleHolder threadHandle(process.hThread);
        run.pid = process.dwProcessId;
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
    }
    for (const auto& var : all)
        SetEnvironmentVariableW(var.first.c_str(), nullptr);
    output.reset();
    run.output = testsupport::ReadFileBytesOrEmpty(outputPath);
    testsupport::RemoveTree(outputFolder);
    return run;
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
