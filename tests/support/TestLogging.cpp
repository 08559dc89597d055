#include "TestLogging.h"

#include "KVLog.h"
#include "TestSupport.h"

#include <windows.h>

namespace testsupport {

namespace {
std::wstring g_folder;

std::wstring CurrentLogFile()
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((g_folder + L"\\test-*.log").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return std::wstring();
    std::wstring name = data.cFileName;
    FindClose(find);
    return g_folder + L"\\" + name;
}
}  // namespace

std::wstring StartTestLogging(bool error, bool diag)
{
    if (g_folder.empty()) {
        g_folder = MakeTempFolder(L"testlog");
        FLAGS_log_year_in_prefix = false;
        FLAGS_logbuflevel = -1;
        FLAGS_v = 1;
        FLAGS_stderrthreshold = google::GLOG_FATAL;
        google::InitGoogleLogging("");
        google::SetLogDestination(google::GLOG_WARNING, "");
        google::SetLogDestination(google::GLOG_ERROR, "");
        char base[MAX_PATH * 2] = {};
        WideCharToMultiByte(CP_ACP, 0, (g_folder + L"\\test-").c_str(), -1, base, sizeof base, nullptr, nullptr);
        google::SetLogDestination(google::GLOG_INFO, base);
        google::SetLogFilenameExtension(".log");
    }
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

}  // namespace testsupport
