#include "TestLogging.h"

#include "KVDiag.h"
#include "KVLog.h"
#include "SettingsKeys.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <windows.h>

#include <cstdlib>
#include <regex>
#include <sstream>

namespace testsupport {

namespace {

const wchar_t* const kSettings[] = {L"TAVO.LogDir", L"TAVO.Log.Error", L"TAVO.Log.Diag"};

std::wstring g_folder;
std::wstring g_createdKey;  // part of the settings key path that the start made

std::wstring CurrentLogFile()
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((g_folder + L"\\TAVO Logs\\test-*.log").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return std::wstring();
    std::wstring name = data.cFileName;
    FindClose(find);
    return g_folder + L"\\TAVO Logs\\" + name;
}

// The settings reader holds the user settings key open for the process: a key that the
// start made is removed only when the process ends.
void RemoveCreatedKey()
{
    if (!g_createdKey.empty())
        RegDeleteTreeW(HKEY_CURRENT_USER, g_createdKey.c_str());
}

void SetUpLogging()
{
    g_folder = MakeTempFolder(L"testlog");
    g_createdKey = FirstMissingPart(HKEY_CURRENT_USER, kSettingsKey);
    if (!g_createdKey.empty())
        std::atexit(RemoveCreatedKey);

    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    const DWORD on = 1;
    RegSetValueExW(key, kSettings[0], 0, REG_SZ, reinterpret_cast<const BYTE*>(g_folder.c_str()),
                   static_cast<DWORD>((g_folder.size() + 1) * sizeof(wchar_t)));
    RegSetValueExW(key, kSettings[1], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
    RegSetValueExW(key, kSettings[2], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);

    KVDiag::Initialize(L"test", "test");

    for (const wchar_t* name : kSettings)
        RegDeleteValueW(key, name);
    RegCloseKey(key);
    // Error lines stay in the file, off the test's output.
    FLAGS_stderrthreshold = google::GLOG_FATAL;
}

void StartGlogOnly()
{
    g_folder = MakeTempFolder(L"testlog");
    CreateDirectoryW((g_folder + L"\\TAVO Logs").c_str(), nullptr);
    FLAGS_log_year_in_prefix = false;
    FLAGS_logbuflevel = -1;
    FLAGS_v = 1;
    FLAGS_stderrthreshold = google::GLOG_FATAL;
    google::InitGoogleLogging("");
    google::SetLogDestination(google::GLOG_WARNING, "");
    google::SetLogDestination(google::GLOG_ERROR, "");
    char base[MAX_PATH * 2] = {};
    WideCharToMultiByte(CP_ACP, 0, (g_folder + L"\\TAVO Logs\\test-").c_str(), -1, base, sizeof base, nullptr, nullptr);
    google::SetLogDestination(google::GLOG_INFO, base);
    google::SetLogFilenameExtension(".log");
    // glog makes the file with its first line: write one, as the set-up writes its
    // first line, so that the file and its header exist before any mark is taken.
    google::LogMessage(__FILE__, __LINE__, google::GLOG_INFO).stream() << "test logging started";
}

}  // namespace

std::wstring StartLoggingWithoutSettings(bool error, bool diag)
{
    if (g_folder.empty())
        StartGlogOnly();
    ErrorLoggingEnabled = error;
    DiagLoggingEnabled = diag;
    return g_folder;
}

std::wstring StartTestLogging(bool error, bool diag)
{
    if (g_folder.empty())
        SetUpLogging();
    ErrorLoggingEnabled = error;
    DiagLoggingEnabled = diag;
    return g_folder;
}

std::string LogText()
{
    google::FlushLogFiles(google::GLOG_INFO);
    const std::wstring file = CurrentLogFile();
    return file.empty() ? std::string() : ReadFileBytesOrEmpty(file);
}

size_t LogMark()
{
    return LogText().size();
}

std::string LogTextSince(size_t mark)
{
    const std::string text = LogText();
    return mark < text.size() ? text.substr(mark) : std::string();
}

std::vector<LogLine> ParseLogLines(const std::string& log)
{
    static const std::regex form(R"(([IWE])\d{4} \d\d:\d\d:\d\d\.\d{6} +\d+ ([^:]+):\d+\] (.*)\r?)");
    std::vector<LogLine> lines;
    std::istringstream in(log);
    std::string text;
    std::smatch match;
    while (std::getline(in, text)) {
        LogLine line;
        if (std::regex_match(text, match, form)) {
            line.severity = match[1].str()[0];
            line.file = match[2].str();
            line.text = match[3].str();
        } else {
            line.text = text;
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace testsupport
