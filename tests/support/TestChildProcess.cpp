#include "TestChildProcess.h"

#include "HandleHolder.h"
#include "TestSupport.h"

#include <algorithm>
#include <cwchar>
#include <set>

namespace testsupport {

namespace {

// This process's environment block with the given variables set; sorted by name
// without regard to case, as a block for CreateProcessW should be.
std::vector<wchar_t> EnvironmentBlock(const std::map<std::wstring, std::wstring>& environment)
{
    auto nameOf = [](const std::wstring& entry) {
        return entry.substr(0, entry.find(L'=', 1));  // "=C:=C:\..." entries name "=C:"
    };
    std::vector<std::wstring> entries;
    if (wchar_t* inherited = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = inherited; *entry; entry += wcslen(entry) + 1) {
            const std::wstring name = nameOf(entry);
            const bool replaced = std::any_of(environment.begin(), environment.end(), [&](const auto& variable) {
                return _wcsicmp(variable.first.c_str(), name.c_str()) == 0;
            });
            if (!replaced)
                entries.push_back(entry);
        }
        FreeEnvironmentStringsW(inherited);
    }
    for (const auto& variable : environment)
        entries.push_back(variable.first + L"=" + variable.second);
    std::sort(entries.begin(), entries.end(), [&](const std::wstring& a, const std::wstring& b) {
        return _wcsicmp(nameOf(a).c_str(), nameOf(b).c_str()) < 0;
    });
    std::vector<wchar_t> block;
    for (const std::wstring& entry : entries)
        block.insert(block.end(), entry.c_str(), entry.c_str() + entry.size() + 1);
    block.push_back(L'\0');
    return block;
}

// The value of attribute name in one start tag of an XML report.
std::string Attribute(const std::string& tag, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos)
        return std::string();
    const size_t start = at + key.size();
    return tag.substr(start, tag.find('"', start) - start);
}

// The tests that a GoogleTest XML report lists as run to their end (a skipped test is
// listed as run, with the result "skipped").
std::vector<std::string> TestsRun(const std::string& report)
{
    std::vector<std::string> tests;
    for (size_t at = report.find("<testcase "); at != std::string::npos; at = report.find("<testcase ", at + 1)) {
        const std::string tag = report.substr(at, report.find('>', at) - at);
        if (Attribute(tag, "status") == "run" && Attribute(tag, "result") == "completed")
            tests.push_back(Attribute(tag, "classname") + "." + Attribute(tag, "name"));
    }
    return tests;
}

std::string Listed(const std::vector<std::string>& tests)
{
    std::string text;
    for (const std::string& test : tests)
        text += (text.empty() ? "" : ", ") + test;
    return "[" + text + "]";
}

}  // namespace

ChildRun RunTestChild(const std::vector<std::string>& tests, const std::map<std::wstring, std::wstring>& environment,
                      const std::wstring& program)
{
    ChildRun run;
    const std::wstring exe = program.empty() ? ExecutablePath() : program;
    const std::wstring folder = MakeTempFolder(L"child");
    const std::wstring outputPath = folder + L"\\output.txt";
    const std::wstring reportPath = folder + L"\\report.xml";

    std::string filter;
    for (const std::string& test : tests)
        filter += (filter.empty() ? "" : ":") + test;
    std::wstring command = L"\"" + exe + L"\" --gtest_also_run_disabled_tests --gtest_brief=1 \"--gtest_output=xml:" +
                           reportPath + L"\" --gtest_filter=" + std::wstring(filter.begin(), filter.end());

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HandleHolder output(CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::vector<wchar_t> block = EnvironmentBlock(environment);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output.get();
    startup.hStdError = output.get();
    PROCESS_INFORMATION process{};
    if (output && CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                                 block.data(), nullptr, &startup, &process)) {
        HandleOrNullHolder processHandle(process.hProcess);
        HandleOrNullHolder threadHandle(process.hThread);
        run.pid = process.dwProcessId;
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
    }
    output.reset();
    run.output = ReadFileBytesOrEmpty(outputPath);
    const std::string report = ReadFileBytesOrEmpty(reportPath);
    RemoveTree(folder);

    run.ran = TestsRun(report);
    if (report.empty())
        run.mismatch = "the child wrote no test report";
    else if (std::multiset<std::string>(run.ran.begin(), run.ran.end()) !=
             std::multiset<std::string>(tests.begin(), tests.end()))
        run.mismatch = "the child ran " + Listed(run.ran) + " instead of " + Listed(tests);
    return run;
}

::testing::AssertionResult ChildPassed(const ChildRun& run)
{
    if (run.exitCode == 0 && run.mismatch.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "child exit code " << run.exitCode << (run.mismatch.empty() ? "" : ", ")
                                         << run.mismatch << "\n"
                                         << run.output;
}

}  // namespace testsupport
