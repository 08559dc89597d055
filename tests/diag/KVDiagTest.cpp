#include "DiagFixture.h"
#include "FunctionRedirect.h"
#include "HandleHolder.h"
#include "KVDiag.h"
#include "KVLog.h"
#include "KVSetting.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

using namespace diagtest;
using testsupport::CountOf;

namespace {

const char kVersion[] = "7.1.2-test";
const long long kTicksPerMinute = 600000000LL;
const long long kDefaultAgeTicks = 4320 * kTicksPerMinute;

// The settings key exists once the reader has run in this process: delete it at the end
// unless it was there before.
class SettingsKeyEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!IsChild()) {
            guard_.reset(new RegistryGuard);
            guard_->EnsureKey(HKEY_CURRENT_USER, kSettingsKey);
        }
    }
    void TearDown() override { guard_.reset(); }

private:
    std::unique_ptr<RegistryGuard> guard_;
};
::testing::Environment* const settingsKeyEnvironment = ::testing::AddGlobalTestEnvironment(new SettingsKeyEnvironment);

// ---- Child side: the set-up of one process, and what it leaves in the process. ----

// The folders that this program asks the system to make while the set-up runs, as
// their text is given.
std::vector<std::wstring> madeFolders;
using CreateDirectoryFunction = BOOL(WINAPI*)(LPCWSTR, LPSECURITY_ATTRIBUTES);
CreateDirectoryFunction originalCreateDirectory;

BOOL WINAPI RecordingCreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security)
{
    madeFolders.push_back(path);
    return originalCreateDirectory(path, security);
}

// Points this program's import of CreateDirectoryW at the recording function, or back.
void RecordMadeFolders(bool on)
{
    void* const function =
        on ? reinterpret_cast<void*>(RecordingCreateDirectoryW) : reinterpret_cast<void*>(originalCreateDirectory);
    void* const previous = testsupport::RedirectImport(GetModuleHandleW(nullptr), "CreateDirectoryW", function);
    if (on)
        originalCreateDirectory = reinterpret_cast<CreateDirectoryFunction>(previous);
}

// key=value lines for the parent: the switches, glog's flags, the host path, the
// folders the set-up made and the level that glog holds for each pattern named in
// KVDIAG_PATTERNS ('|'-separated).
void WriteState()
{
    std::ostringstream state;
    state << "error=" << ErrorLoggingEnabled << "\ndiag=" << DiagLoggingEnabled << "\nperf=" << PerfLoggingEnabled
          << "\nv=" << FLAGS_v << "\nlogbuflevel=" << FLAGS_logbuflevel << "\nhost=" << Utf8(HostExecutablePath)
          << "\nfolders=";
    for (size_t i = 0; i < madeFolders.size(); ++i)
        state << (i ? "|" : "") << Utf8(madeFolders[i]);
    state << "\n";
    std::wstring patterns = EnvironmentValue(L"KVDIAG_PATTERNS");
    for (size_t start = 0; !patterns.empty() && start <= patterns.size();) {
        size_t end = patterns.find(L'|', start);
        if (end == std::wstring::npos)
            end = patterns.size();
        const std::string pattern = Utf8(patterns.substr(start, end - start));
        // SetVLOGLevel answers the level held so far; the second call puts it back.
        const int level = google::SetVLOGLevel(pattern.c_str(), 0);
        google::SetVLOGLevel(pattern.c_str(), level);
        state << "level:" << pattern << "=" << level << "\n";
        start = end + 1;
    }
    std::ofstream(EnvironmentValue(L"KVDIAG_STATE").c_str(), std::ios::binary) << state.str();
}

// One line of each form from this file, and a settings lookup on a deleted key, which
// makes the settings reader write a diagnostic line of its own.
void WriteLines()
{
    KV_LOG_ERROR << "child error line" << std::endl;
    KV_LOG_DIAG << "child diag line" << std::endl;
    if (testsupport::RegistryKeyExists(HKEY_CURRENT_USER, kPolicyKey)) {
        RegDeleteTreeW(HKEY_CURRENT_USER, kPolicyKey);
        KVSetting::GetInstance()->GetUserDword(L"TAVO.Log.Diag", 0);
    }
}

}  // namespace

TEST(DISABLED_Child, SetUp)
{
    RecordMadeFolders(true);
    ASSERT_NE(originalCreateDirectory, nullptr);
    KVDiag::Initialize(L"TAVOWinHook", kVersion);
    RecordMadeFolders(false);
    WriteLines();
    WriteState();
}

TEST(DISABLED_Child, Concurrent)
{
    HandleOrNullHolder start(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    auto initialize = [&] {
        WaitForSingleObject(start.get(), INFINITE);
        KVDiag::Initialize(L"TAVOWinHook", kVersion);
    };
    std::thread first(initialize);
    std::thread second(initialize);
    SetEvent(start.get());
    first.join();
    second.join();
    // A changed setting does not reach a later call.
    DWORD on = 1;
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"TAVO.Log.Diag", REG_DWORD, &on, sizeof on),
              ERROR_SUCCESS);
    KVDiag::Initialize(L"TAVOWinHook", kVersion);
    WriteLines();
    WriteState();
}

// ---- Parent side. ----

namespace {

struct OldFile {
    const wchar_t* name;
    long long ageTicks;
    bool kept;
    bool folder;
};

struct SetupCase {
    std::string label;
    const char* child = "SetUp";
    std::vector<std::pair<const wchar_t*, DWORD>> dwords;
    std::vector<std::pair<const wchar_t*, std::wstring>> strings;
    std::wstring documents;  // points the documents folder there (a fresh folder) when set
    std::wstring logFolder;  // where the log file and the old files are
    std::vector<OldFile> oldFiles;
    bool policyKey = false;            // an empty user policy key that the child deletes
    const wchar_t* exeName = nullptr;  // runs a copy of the test executable of that name
    std::vector<std::wstring> patterns;
    std::map<std::wstring, std::wstring> environment;  // variables the child starts with

    // The child's state after its set-up.
    bool error = false, diag = false, perf = false;
    int v = 1;
    int logbuflevel = 0;
    std::vector<std::pair<std::string, int>> levels;

    bool logFile = false;              // a log file of the child in logFolder
    std::vector<std::string> present;  // texts in it
    std::vector<std::string> absent;
    size_t lineCount = 0;  // exact number of lines when not 0
    std::vector<std::wstring> missingPaths;
    std::string madeFolders;                // the folders the set-up makes, '|'-separated, when set
    std::vector<std::string> outputAbsent;  // texts not in the child's standard output and error
};

std::map<std::string, std::string> ReadState(const std::wstring& path)
{
    std::map<std::string, std::string> state;
    std::istringstream lines(testsupport::ReadFileBytesOrEmpty(path));
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.rfind('=');
        if (equals != std::string::npos)
            state[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return state;
}

std::string Lower(std::wstring text)
{
    CStdStr<wchar_t> lower(text);
    lower.MakeLower();
    return Utf8(lower);
}

// Names of the log files that process pid created in folder.
std::vector<std::wstring> LogFilesOf(const std::wstring& folder, DWORD pid)
{
    std::vector<std::wstring> names;
    const std::wregex name(L"TAVOWinHook-\\d{8}-\\d{6}\\." + std::to_wstring(pid) + L"\\.log");
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (std::regex_match(data.cFileName, name))
            names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

const long long kOld = 5 * 24 * 60 * kTicksPerMinute;
const long long kYoung = 2 * 24 * 60 * kTicksPerMinute;
const wchar_t kOldLog[] = L"TAVOWinHook-20200101-000000.1.log";
const char kDeletingOldLog[] = "] Deleting old log file - TAVOWinHook-20200101-000000.1.log\r\n";
const char kSettingsLine[] = "] GetUserDwordConfigDetails Key Deleted source: 0\r\n";  // KVSetting.cpp
const char kChildDiag[] = "] child diag line\r\n";
const char kChildError[] = "] child error line\r\n";

std::vector<SetupCase> SetupCases()
{
    std::vector<SetupCase> cases;
    SetupCase c;

    c = SetupCase();
    c.label = "only the error switch";
    c.strings = {{L"TAVO.LogDir", L"D:\\error"}};
    c.dwords = {{L"TAVO.Log.Error", 1}};
    c.logFolder = L"D:\\error\\TAVO Logs";
    c.error = true;
    c.logbuflevel = -1;
    c.logFile = true;
    c.present = {kChildError};
    c.absent = {kChildDiag, "Warning messages limited"};
    cases.push_back(c);

    c = SetupCase();
    c.label = "only the performance switch: header and banner";
    c.strings = {{L"TAVO.LogDir", L"D:\\perf"}};
    c.dwords = {{L"TAVO.Log.Perf", 1}};
    c.logFolder = L"D:\\perf\\TAVO Logs";
    c.perf = true;
    c.logFile = true;
    c.lineCount = 5;
    cases.push_back(c);

    c = SetupCase();
    c.label = "only the diagnostic switch, no module limits";
    c.strings = {{L"TAVO.LogDir", L"D:\\diag"}};
    c.dwords = {{L"TAVO.Log.Diag", 1}};
    c.logFolder = L"D:\\diag\\TAVO Logs";
    c.oldFiles = {{kOldLog, kOld, false, false}};
    c.policyKey = true;
    c.diag = true;
    c.logFile = true;
    c.present = {kChildDiag, kDeletingOldLog, kSettingsLine};
    c.absent = {kChildError};
    cases.push_back(c);

    c = SetupCase();
    c.label = "log folder setting with a trailing backslash";
    c.strings = {{L"TAVO.LogDir", L"D:\\trail\\"}};
    c.dwords = {{L"TAVO.Log.Error", 1}};
    c.logFolder = L"D:\\trail\\TAVO Logs";
    c.error = true;
    c.logbuflevel = -1;
    c.logFile = true;
    c.madeFolders = "D:\\trail\\|D:\\trail\\TAVO Logs";  // no doubled separator
    cases.push_back(c);

    c = SetupCase();
    c.label = "log folder whose parent does not exist";
    c.strings = {{L"TAVO.LogDir", L"D:\\a\\b"}};
    c.dwords = {{L"TAVO.Log.Error", 1}};
    c.logFolder = L"D:\\a\\b\\TAVO Logs";
    c.error = true;
    c.logbuflevel = -1;
    c.missingPaths = {L"D:\\a"};
    cases.push_back(c);

    // Module limits against the real module names: glog's module is the base name of the
    // source file up to its first '.', so a bare name matches as well as one after '*'.
    struct Limits {
        const char* label;
        const wchar_t* text;
        std::vector<std::pair<std::string, int>> levels;
        bool settingsLine, deletingLine, childDiag;
        const char* banner;
    } const limits[] = {
        {"starred limits",
         L"*KVSetting=2,*KVHostConnection",
         {{"*KVSetting", 2}, {"*KVHostConnection", 1}},
         true,
         false,
         false,
         "] Warning messages limited - default 0, modules are *KVSetting=2,*KVHostConnection\r\n"},
        {"bare settings module",
         L"KVSetting=2",
         {{"KVSetting", 2}},
         true,
         false,
         false,
         "] Warning messages limited - default 0, modules are KVSetting=2\r\n"},
        {"bare set-up and test modules",
         L"KVDiag=1,KVDiagTest",
         {{"KVDiag", 1}, {"KVDiagTest", 1}},
         false,
         true,
         true,
         "] Warning messages limited - default 0, modules are KVDiag=1,KVDiagTest\r\n"},
    };
    for (const Limits& limit : limits) {
        c = SetupCase();
        c.label = limit.label;
        const std::wstring folder = L"D:\\limits-" + std::to_wstring(cases.size());
        c.strings = {{L"TAVO.LogDir", folder}, {L"TAVO.Log.LimitDiagModules", limit.text}};
        c.dwords = {{L"TAVO.Log.Diag", 1}, {L"TAVO.Log.Error", 1}, {L"TAVO.Log.LimitDiagDefault", 0}};
        c.logFolder = folder + L"\\TAVO Logs";
        c.oldFiles = {{kOldLog, kOld, false, false}};
        c.policyKey = true;
        c.error = c.diag = true;
        c.logbuflevel = -1;
        c.v = 0;
        c.levels = limit.levels;
        for (const auto& level : limit.levels)
            c.patterns.push_back(std::wstring(level.first.begin(), level.first.end()));
        c.logFile = true;
        c.present = {kChildError, limit.banner};
        (limit.settingsLine ? c.present : c.absent).push_back(kSettingsLine);
        (limit.deletingLine ? c.present : c.absent).push_back(kDeletingOldLog);
        (limit.childDiag ? c.present : c.absent).push_back(kChildDiag);
        cases.push_back(c);
    }

    c = SetupCase();
    c.label = "a lone comma: no entry, yet the limits banner";
    c.strings = {{L"TAVO.LogDir", L"D:\\comma"}, {L"TAVO.Log.LimitDiagModules", L","}};
    c.dwords = {{L"TAVO.Log.Diag", 1}, {L"TAVO.Log.LimitDiagDefault", 0}};
    c.logFolder = L"D:\\comma\\TAVO Logs";
    c.diag = true;
    c.logFile = true;
    c.present = {kChildDiag, "] Warning messages limited - default 0, modules are ,\r\n"};
    cases.push_back(c);

    c = SetupCase();
    c.label = "entry forms, and an entry of only '='";
    c.strings = {{L"TAVO.LogDir", L"D:\\forms"}, {L"TAVO.Log.LimitDiagModules", L"a = 2,b=x,c= ,d=1=2,e,==="}};
    c.dwords = {{L"TAVO.Log.Error", 1}, {L"TAVO.Log.LimitDiagDefault", 7}};
    c.logFolder = L"D:\\forms\\TAVO Logs";
    c.error = true;
    c.logbuflevel = -1;
    c.v = 7;
    c.levels = {{"a ", 2}, {"b", 0}, {"c", 1}, {"d", 1}, {"e", 1}, {"a", 7}};
    c.patterns = {L"a ", L"b", L"c", L"d", L"e", L"a"};
    c.logFile = true;
    c.present = {"] Warning messages limited - default 7, modules are a = 2,b=x,c= ,d=1=2,e,===\r\n"};
    cases.push_back(c);

    // What glog is given is checked first: a run of '*' is one '*', a pattern with more
    // '*' or more characters than the limits is skipped, entries after the sixteenth are
    // not read; the banner shows the text as it was read. A skipped pattern gets the
    // default level when asked for.
    {
        const std::wstring tooLong(MaxModulePatternLength + 1, L'x');
        const std::wstring longest(MaxModulePatternLength, L'y');
        std::wstring text = L"a***b=3,*c**d*=4,*e*f=5," + tooLong + L"=6," + longest + L"=8";
        for (int i = 6; i <= 16; ++i)
            text += L",m" + std::to_wstring(i) + L"=2";
        text += L",beyond=7";
        c = SetupCase();
        c.label = "module limits beyond the checks";
        c.strings = {{L"TAVO.LogDir", L"D:\\checked"}, {L"TAVO.Log.LimitDiagModules", text}};
        c.dwords = {{L"TAVO.Log.Error", 1}, {L"TAVO.Log.LimitDiagDefault", 0}};
        c.logFolder = L"D:\\checked\\TAVO Logs";
        c.error = true;
        c.logbuflevel = -1;
        c.v = 0;
        c.levels = {{"a*b", 3},         {"*c*d*", 0}, {"*e*f", 5},  {Utf8(tooLong), 0},
                    {Utf8(longest), 8}, {"m16", 2},   {"beyond", 0}};
        for (const auto& level : c.levels)
            c.patterns.push_back(std::wstring(level.first.begin(), level.first.end()));
        c.logFile = true;
        c.present = {"] Warning messages limited - default 0, modules are " + Utf8(text) + "\r\n"};
        cases.push_back(c);
    }

    c = SetupCase();
    c.label = "nothing set: no folder, no file";
    c.documents = L"D:\\docs";
    c.logFolder = L"D:\\docs\\TAVO Logs";
    c.missingPaths = {L"D:\\docs\\TAVO Logs"};
    cases.push_back(c);

    c = SetupCase();
    c.label = "nothing set: old logs in the documents folder are deleted";
    c.documents = L"D:\\docs2";
    c.logFolder = L"D:\\docs2\\TAVO Logs";
    c.oldFiles = {{kOldLog, kOld, false, false}, {L"TAVOWinHook-20200101-000000.2.log", kYoung, true, false}};
    cases.push_back(c);

    c = SetupCase();
    c.label = "old log files: which ones go";
    c.strings = {{L"TAVO.LogDir", L"D:\\clean"}};
    c.dwords = {{L"TAVO.Log.Diag", 1}};
    c.logFolder = L"D:\\clean\\TAVO Logs";
    c.oldFiles = {
        {kOldLog, kOld, false, false},
        {L"TAVOWinHook-20240101-010101.100.log", kDefaultAgeTicks + kTicksPerMinute, false, false},
        {L"TAVOWinHook-20240101-010102.100.log", kYoung, true, false},
        {L"tavowinhook-20240101-010103.100.log", kOld, true, false},
        {L"TAVOWinHook-abc-20240101-010104.100.log", kOld, true, false},
        {L"TAVOWinHook-20240101-010105.log", kOld, true, false},
        {L"TAVOWinHook-20240101-010106.100.log", kOld, true, true},  // a folder
    };
    c.diag = true;
    c.logFile = true;
    c.present = {kDeletingOldLog, "] Deleting old log file - TAVOWinHook-20240101-010101.100.log\r\n"};
    c.absent = {"tavowinhook-2024", "abc", "010105", "010102"};
    cases.push_back(c);

    c = SetupCase();
    c.label = "clean-up age 0 deletes nothing";
    c.strings = {{L"TAVO.LogDir", L"D:\\keep"}};
    c.dwords = {{L"TAVO.Log.Error", 1}, {L"TAVO.Log.DeleteLogsAfterMins", 0}};
    c.logFolder = L"D:\\keep\\TAVO Logs";
    c.oldFiles = {{kOldLog, kOld, true, false}};
    c.error = true;
    c.logbuflevel = -1;
    c.logFile = true;
    cases.push_back(c);

    c = SetupCase();
    c.label = "search host without its setting: switches stay off, clean-up runs";
    c.exeName = L"SearchProtocolHost.exe";
    c.strings = {{L"TAVO.LogDir", L"D:\\search"}};
    c.dwords = {{L"TAVO.Log.Diag", 1}, {L"TAVO.Log.Error", 1}};
    c.logFolder = L"D:\\search\\TAVO Logs";
    c.oldFiles = {{kOldLog, kOld, false, false}};
    cases.push_back(c);

    c = SetupCase();
    c.label = "search host with its setting";
    c.exeName = L"SearchProtocolHost.exe";
    c.strings = {{L"TAVO.LogDir", L"D:\\search2"}};
    c.dwords = {{L"TAVO.Log.Diag", 1}, {L"TAVO.Log.WindowsSearch", 1}};
    c.logFolder = L"D:\\search2\\TAVO Logs";
    c.diag = true;
    c.logFile = true;
    c.present = {kChildDiag};
    cases.push_back(c);

    c = SetupCase();
    c.label = "two threads at once, then a changed setting";
    c.child = "Concurrent";
    c.strings = {{L"TAVO.LogDir", L"D:\\threads"}};
    c.dwords = {{L"TAVO.Log.Error", 1}};
    c.logFolder = L"D:\\threads\\TAVO Logs";
    c.error = true;
    c.logbuflevel = -1;
    c.logFile = true;
    c.present = {kChildError};
    c.absent = {kChildDiag};
    cases.push_back(c);

    return cases;
}

void RunSetupCase(const SetupCase& c, const std::wstring& work)
{
    SCOPED_TRACE(c.label);
    RegistryGuard registry;
    for (const auto& value : c.strings)
        registry.SetString(HKEY_CURRENT_USER, kSettingsKey, value.first, value.second);
    for (const auto& value : c.dwords)
        registry.SetDword(HKEY_CURRENT_USER, kSettingsKey, value.first, value.second);
    registry.Save(HKEY_CURRENT_USER, kSettingsKey, L"TAVO.Log.Diag");  // the threads case changes it
    if (c.policyKey)
        registry.EnsureKey(HKEY_CURRENT_USER, kPolicyKey);
    if (!c.documents.empty()) {
        ASSERT_TRUE(CreateDirectoryW(c.documents.c_str(), nullptr));
        registry.Save(HKEY_CURRENT_USER, kShellFolders, L"Personal");
        registry.SetString(HKEY_CURRENT_USER, kUserShellFolders, L"Personal", c.documents, REG_EXPAND_SZ);
    }
    if (!c.oldFiles.empty()) {
        ASSERT_TRUE(SHCreateDirectoryExW(nullptr, c.logFolder.c_str(), nullptr) == ERROR_SUCCESS);
        for (const OldFile& file : c.oldFiles) {
            const std::wstring path = c.logFolder + L"\\" + file.name;
            if (file.folder)
                ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
            else
                testsupport::WriteFileBytes(path, "old");
            ASSERT_TRUE(SetAge(path, file.ageTicks));
        }
    }

    std::wstring exe = testsupport::ExecutablePath();
    if (c.exeName) {
        const std::wstring copy = work + L"\\" + c.exeName;
        ASSERT_TRUE(CopyFileW(exe.c_str(), copy.c_str(), FALSE));
        exe = copy;
    }
    std::wstring patterns;
    for (const std::wstring& pattern : c.patterns)
        patterns += (patterns.empty() ? L"" : L"|") + pattern;
    const std::wstring statePath = work + L"\\state.txt";
    DeleteFileW(statePath.c_str());
    std::map<std::wstring, std::wstring> vars = c.environment;
    vars[L"KVDIAG_STATE"] = statePath;
    vars[L"KVDIAG_PATTERNS"] = patterns;
    const ChildRun run = RunChild(exe, c.child, vars);
    ASSERT_TRUE(testsupport::ChildPassed(run));
    for (const std::string& part : c.outputAbsent)
        EXPECT_EQ(run.output.find(part), std::string::npos) << "unexpected output: " << part << "\n" << run.output;

    auto state = ReadState(statePath);
    EXPECT_EQ(state["error"], c.error ? "1" : "0");
    EXPECT_EQ(state["diag"], c.diag ? "1" : "0");
    EXPECT_EQ(state["perf"], c.perf ? "1" : "0");
    EXPECT_EQ(state["v"], std::to_string(c.v));
    EXPECT_EQ(state["logbuflevel"], std::to_string(c.logbuflevel));
    EXPECT_EQ(state["host"], Lower(exe));
    for (const auto& level : c.levels)
        EXPECT_EQ(state["level:" + level.first], std::to_string(level.second)) << "pattern '" << level.first << "'";
    if (!c.madeFolders.empty()) {
        EXPECT_EQ(state["folders"], c.madeFolders);
    }

    for (const OldFile& file : c.oldFiles)
        EXPECT_EQ(PathExists(c.logFolder + L"\\" + file.name), file.kept) << Utf8(file.name);
    for (const std::wstring& path : c.missingPaths)
        EXPECT_FALSE(PathExists(path)) << Utf8(path);

    const std::vector<std::wstring> logs = LogFilesOf(c.logFolder, run.pid);
    if (!c.logFile) {
        EXPECT_TRUE(logs.empty());
        return;
    }
    ASSERT_EQ(logs.size(), 1u) << run.output;
    const std::string text = testsupport::ReadFileBytesOrEmpty(c.logFolder + L"\\" + logs[0]);
    // The clean-up of a later process must be able to delete it.
    EXPECT_EQ(GetFileAttributesW((c.logFolder + L"\\" + logs[0]).c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    const std::regex header(
        "Log file created at: \\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\r\n"
        "Running on machine: [^\r\n]+\r\n"
        "Running duration \\(h:mm:ss\\): [^\r\n]+\r\n"
        "Log line format: \\[IWEF\\]mmdd hh:mm:ss\\.uuuuuu threadid file:line\\] msg\r\n"
        "I\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d{6} +\\d+ KVDiag\\.cpp:\\d+\\] Logging initialised for ([^\r\n]*), "
        "Version: 7\\.1\\.2-test 32bit, Windows version: 64bit\r\n[^]*");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, header)) << text;
    EXPECT_EQ(match[1].str(), Lower(exe));
    EXPECT_EQ(CountOf(text, "Logging initialised for"), 1u) << text;
    for (const std::string& part : c.present)
        EXPECT_NE(text.find(part), std::string::npos) << "missing: " << part << "\n" << text;
    for (const std::string& part : c.absent)
        EXPECT_EQ(text.find(part), std::string::npos) << "unexpected: " << part << "\n" << text;
    if (c.lineCount) {
        EXPECT_EQ(CountOf(text, "\r\n"), c.lineCount) << text;
    }
}

}  // namespace

TEST(LoggingSetUp, OneProcessPerCase)
{
    const std::wstring work = testsupport::MakeTempFolder(L"diag");
    for (const SetupCase& c : SetupCases())
        RunSetupCase(c, work);
    testsupport::RemoveTree(work);
}

// glog reads GLOG_* variables when it loads. Whatever they say, the set-up's log file
// is written as without them, and no program runs for a line. Each case sets one group
// of variables; every case is checked for all that any group could change. The mailer
// command, run as glog runs its mailer, does write its file.
TEST(LoggingSetUp, EnvironmentCannotChangeTheLogging)
{
    auto mailer = [](const std::wstring& folder) { return L"cmd /c echo mailed> " + folder + L"\\mailed.txt & rem"; };
    CreateDirectoryW(L"D:\\mailer", nullptr);
    FILE* control = _wpopen((mailer(L"D:\\mailer") + L" -s '[LOG] ERROR: x' 'x'").c_str(), L"w");
    ASSERT_NE(control, nullptr);
    _pclose(control);
    EXPECT_TRUE(PathExists(L"D:\\mailer\\mailed.txt"));

    struct Group {
        const char* label;
        std::map<std::wstring, std::wstring> environment;
        bool errorSwitch;
    };
    const std::wstring mailFolder = L"D:\\env-mail";
    const Group groups[] = {
        {"mail for every line",
         {{L"GLOG_logmailer", mailer(mailFolder)}, {L"GLOG_alsologtoemail", L"someone"}, {L"GLOG_logemaillevel", L"0"}},
         true},
        {"no time in the file name", {{L"GLOG_timestamp_in_logfile_name", L"0"}}, true},
        {"lines to the standard error stream only", {{L"GLOG_logtostderr", L"1"}}, true},
        {"lines to the standard output only", {{L"GLOG_logtostdout", L"1"}}, true},
        {"every line copied to the standard error stream",
         {{L"GLOG_alsologtostderr", L"1"}, {L"GLOG_stderrthreshold", L"0"}},
         true},
        {"only errors", {{L"GLOG_minloglevel", L"2"}}, true},
        {"lines without prefix, or with the year",
         {{L"GLOG_log_prefix", L"0"}, {L"GLOG_log_year_in_prefix", L"1"}},
         true},
        {"module levels of the environment", {{L"GLOG_vmodule", L"KVDiagTest=0,KVDiag=0"}}, true},
        {"a read-only log file", {{L"GLOG_logfile_mode", L"292"}}, true},  // 0444
        {"buffering of every severity", {{L"GLOG_logbuflevel", L"3"}, {L"GLOG_logbufsecs", L"3600"}}, false},
    };
    const std::wstring work = testsupport::MakeTempFolder(L"diagenv");
    int n = 0;
    for (const Group& group : groups) {
        const std::wstring folder =
            group.environment.count(L"GLOG_logmailer") ? mailFolder : L"D:\\env-" + std::to_wstring(++n);
        SetupCase c;
        c.label = group.label;
        c.environment = group.environment;
        c.strings = {{L"TAVO.LogDir", folder}};
        c.dwords = {{L"TAVO.Log.Diag", 1}};
        c.present = {kChildDiag, kDeletingOldLog};
        if (group.errorSwitch) {
            c.dwords.push_back({L"TAVO.Log.Error", 1});
            c.error = true;
            c.logbuflevel = -1;
            c.present.push_back(kChildError);
        }
        c.diag = true;
        c.logFolder = folder + L"\\TAVO Logs";
        c.oldFiles = {{kOldLog, kOld, false, false}};
        c.logFile = true;
        c.missingPaths = {folder + L"\\mailed.txt", c.logFolder + L"\\TAVOWinHook-.log"};
        c.outputAbsent = {"Logging initialised for", "child diag line"};
        RunSetupCase(c, work);
    }
    testsupport::RemoveTree(work);
}

TEST(ModuleLimits, EntriesAsGlogGetsThem)
{
    using Limits = std::vector<std::pair<std::string, int>>;
    // "first,e2,e3,...,e<count>", and the limits e<from> to e<to> at level 1.
    auto entries = [](const wchar_t* first, int count) {
        std::wstring text = first;
        for (int i = 2; i <= count; ++i)
            text += L",e" + std::to_wstring(i);
        return text;
    };
    auto numbered = [](int from, int to) {
        Limits limits;
        for (int i = from; i <= to; ++i)
            limits.emplace_back("e" + std::to_string(i), 1);
        return limits;
    };
    const std::string longest(MaxModulePatternLength, 'k');
    const std::wstring longestWide(longest.begin(), longest.end());
    struct Case {
        std::wstring text;
        Limits limits;
    } const cases[] = {
        {L"", {}},
        {L",,", {}},
        {L"*KVSetting=2,*KVHostConnection", {{"*KVSetting", 2}, {"*KVHostConnection", 1}}},
        {L"a = 2,b=x,c= ,d=1=2,e,===,=5", {{"a ", 2}, {"b", 0}, {"c", 1}, {"d", 1}, {"e", 1}, {"5", 1}}},
        {L"*******X=1," + std::wstring(100, L'a'), {{"*X", 1}}},
        {L"a***b****=4,**=3", {{"a*b*", 4}, {"*", 3}}},
        {L"*a*b*c=1,*a?*b?=2", {{"*a?*b?", 2}}},
        {std::wstring(100, L'*') + longestWide.substr(1) + L"=6", {{"*" + longest.substr(1), 6}}},
        {longestWide + L"=7," + longestWide + L"k=8", {{longest, 7}}},
        {std::wstring(1000000, L'a') + L"=1,b=2", {{"b", 2}}},
        {entries(L"e1", 16), numbered(1, 16)},
        {entries(L"e1", 17), numbered(1, 16)},
        {entries(L"***x*y*z", 40), numbered(2, 16)},  // a skipped entry counts
    };
    for (const Case& c : cases) {
        Limits got;
        for (const ModuleLimit& limit : ModuleLimits(c.text))
            got.emplace_back(limit.pattern, limit.level);
        EXPECT_EQ(got, c.limits) << Utf8(c.text.substr(0, 120));
    }
}

TEST(ParseModuleLevel, PartsOfOneEntry)
{
    struct Case {
        std::vector<CStdStr<wchar_t>> parts;
        int level;
    } const cases[] = {
        {{L"a", L"2"}, 2},       {{L"a ", L" 2"}, 2}, {{L"a", L"x"}, 0}, {{L"a", L" "}, 1},
        {{L"a", L"1", L"2"}, 1}, {{L"a"}, 1},         {{}, 1},           {{L"a", L"-3"}, -3},
        {{L"a", L"+4x"}, 4},     {{L"a", L"\t5"}, 5}, {{L"a", L"0"}, 0},
    };
    for (const Case& c : cases) {
        std::wstring shown;
        for (const auto& part : c.parts)
            shown += L"[" + part + L"]";
        EXPECT_EQ(ParseModuleLevel(c.parts), c.level) << Utf8(shown);
    }
}

TEST(OldLogNamePattern, WholeNameWithEscapedName)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* file;
        bool match;
    } const cases[] = {
        {L"TAVOWinHook", L"TAVOWinHook-20240215-093012.432.log", true},
        {L"TAVOWinHook", L"TAVOWinHook-1-2.3.log", true},
        {L"TAVOWinHook", L"tavowinhook-20240215-093012.432.log", false},
        {L"TAVOWinHook", L"TAVOWinHook-abc-20240215-093012.432.log", false},
        {L"TAVOWinHook", L"TAVOWinHook-20240215-093012.log", false},
        {L"TAVOWinHook", L"TAVOWinHook-20240215-093012.432.log.old", false},
        {L"TAVOWinHook", L"xTAVOWinHook-20240215-093012.432.log", false},
        {L"TAVOWinHook", L"TAVOWinHook-20240215-093012.432xlog", true},  // the '.' before log is not escaped
        {L"my.app-x", L"my.app-x-20240215-093012.432.log", true},
        {L"my.app-x", L"myXapp-x-20240215-093012.432.log", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::regex_match(c.file, OldLogNamePattern(c.name)), c.match) << Utf8(c.file);
}

TEST(DeleteOldLogFile, AgeMustExceedThresholdAndNameMustMatch)
{
    const std::wstring folder = testsupport::MakeTempFolder(L"oldlog");
    const std::wregex pattern = OldLogNamePattern(L"TAVOWinHook");
    struct Case {
        const wchar_t* name;
        DWORD minutes;
        long long extraTicks;  // now = last write + minutes + extraTicks
        bool kept;
    } const cases[] = {
        {L"TAVOWinHook-20240101-000000.1.log", 4320, 0, true},
        {L"TAVOWinHook-20240101-000000.2.log", 4320, 1, false},
        {L"TAVOWinHook-20240101-000000.3.log", 4320, -1, true},
        {L"TAVOWinHook-20240101-000000.4.log", 1, 1, false},
        {L"TAVOWinHook-20240101-000000.5.log", 0xFFFFFFFF, 1, false},
        {L"Other-20240101-000000.6.log", 4320, 1, true},
    };
    for (const Case& c : cases) {
        const std::wstring path = folder + L"\\" + c.name;
        testsupport::WriteFileBytes(path, "old");
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW(path.c_str(), &data);
        ASSERT_NE(find, INVALID_HANDLE_VALUE);
        FindClose(find);
        ULARGE_INTEGER now;
        now.LowPart = data.ftLastWriteTime.dwLowDateTime;
        now.HighPart = data.ftLastWriteTime.dwHighDateTime;
        now.QuadPart += static_cast<unsigned long long>(c.minutes) * kTicksPerMinute + c.extraTicks;
        const FILETIME nowTime{now.LowPart, now.HighPart};
        EXPECT_TRUE(DeleteOldLogFile(false, path, data, nowTime, c.minutes, pattern));
        EXPECT_EQ(PathExists(path), c.kept) << Utf8(c.name);
    }
    // A last-write time in the future: a negative age keeps the file.
    const std::wstring future = folder + L"\\TAVOWinHook-20240101-000000.7.log";
    testsupport::WriteFileBytes(future, "new");
    WIN32_FIND_DATAW data;
    FindClose(FindFirstFileW(future.c_str(), &data));
    FILETIME past{};
    EXPECT_TRUE(DeleteOldLogFile(false, future, data, past, 4320, pattern));
    EXPECT_TRUE(PathExists(future));
    testsupport::RemoveTree(folder);
}

TEST(GetLogDirectory, SettingOrDocumentsFolderCreatedAtLastLevel)
{
    struct Case {
        const wchar_t* setting;  // nullptr: not set
        const wchar_t* documents;
        const wchar_t* result;
        bool exists;
    } const cases[] = {
        {L"D:\\made", nullptr, L"D:\\made", true},
        {L"D:\\made2\\", nullptr, L"D:\\made2\\", true},
        {L"D:\\nothere\\deeper", nullptr, L"D:\\nothere\\deeper", false},
        {nullptr, L"D:\\documents", L"D:\\documents", true},
    };
    for (const Case& c : cases) {
        RegistryGuard registry;
        if (c.setting)
            registry.SetString(HKEY_CURRENT_USER, kSettingsKey, L"TAVO.LogDir", c.setting);
        else
            registry.Save(HKEY_CURRENT_USER, kSettingsKey, L"TAVO.LogDir");
        if (c.documents) {
            CreateDirectoryW(c.documents, nullptr);
            registry.Save(HKEY_CURRENT_USER, kShellFolders, L"Personal");
            registry.SetString(HKEY_CURRENT_USER, kUserShellFolders, L"Personal", c.documents, REG_EXPAND_SZ);
        }
        EXPECT_EQ(GetLogDirectory(), c.result);
        EXPECT_EQ(PathExists(c.result), c.exists) << Utf8(c.result);
    }
}
