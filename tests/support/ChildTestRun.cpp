#include "ChildTestRun.h"

#include "HandleHolder.h"
#include "TestSupport.h"

namespace testsupport {

ChildTestRun RunChildTest(const std::string& test, const std::map<std::wstring, std::wstring>& vars)
{
    ChildTestRun run;
    const std::wstring folder = MakeTempFolder(L"childtest");
    const std::wstring outputPath = folder + L"\\output.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HandleHolder output(CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    for (const auto& var : vars)
        SetEnvironmentVariableW(var.first.c_str(), var.second.c_str());

    const std::string name = "DISABLED_Child." + test;
    const std::wstring exe = ExecutablePath();
    std::wstring command = L"\"" + exe + L"\" --gtest_also_run_disabled_tests --gtest_filter=" +
                           std::wstring(name.begin(), name.end());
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
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
    }
    for (const auto& var : vars)
        SetEnvironmentVariableW(var.first.c_str(), nullptr);
    output.reset();
    run.output = ReadFileBytesOrEmpty(outputPath);
    RemoveTree(folder);
    // GoogleTest's own lines: the one test ran to its end without a failure.
    run.passed = run.exitCode == 0 && run.output.find("[       OK ] " + name + " (") != std::string::npos &&
                 run.output.find("[  PASSED  ] 1 test.") != std::string::npos;
    return run;
}

}  // namespace testsupport
