#include "KVDiag.h"

#include "KVFileSystem.h"
#include "KVLog.h"
#include "KVSetting.h"

#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <cwchar>

// glog's flags of mail and of the traces it adds to lines, which its header leaves out.
namespace fLS {
extern GLOG_EXPORT std::string& FLAGS_alsologtoemail;
extern GLOG_EXPORT std::string& FLAGS_logmailer;
extern GLOG_EXPORT std::string& FLAGS_log_backtrace_at;
}  // namespace fLS
namespace fLI {
extern GLOG_EXPORT google::int32 FLAGS_logemaillevel;
}  // namespace fLI

CStdStr<wchar_t> HostExecutablePath;

namespace {

std::atomic<LONG> g_setupLock{0};
bool g_initialised = false;  // read and written only under g_setupLock

// Holds the set-up lock; sleeps in steps of 5 ms while another thread has it.
class SetupLock {
public:
    SetupLock()
    {
        LONG expected = 0;
        while (!g_setupLock.compare_exchange_strong(expected, 1, std::memory_order_acquire)) {
            expected = 0;
            Sleep(5);
        }
    }
    SetupLock(const SetupLock&) = delete;
    SetupLock& operator=(const SetupLock&) = delete;
    ~SetupLock() { g_setupLock.store(0, std::memory_order_release); }
};

unsigned long long Ticks(const FILETIME& time)
{
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

const wchar_t* WindowsWidth()
{
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64 ? L" 64bit" : L" 32bit";
}

// glog builds its flags from GLOG_* variables of the process environment when it loads.
// What the log file and its lines must be does not depend on them: where, how and when
// lines are written, and which. Mail is switched off: it runs a program for every line.
void SetLoggingFlags()
{
    FLAGS_logtostderr = false;
    FLAGS_logtostdout = false;
    FLAGS_alsologtostderr = false;
    FLAGS_colorlogtostderr = false;
    FLAGS_colorlogtostdout = false;
    FLAGS_stderrthreshold = google::GLOG_ERROR;
    FLAGS_minloglevel = google::GLOG_INFO;
    FLAGS_timestamp_in_logfile_name = true;
    FLAGS_log_link = "";
    FLAGS_logfile_mode = 0664;
    FLAGS_max_log_size = 1800;
    FLAGS_stop_logging_if_full_disk = false;
    FLAGS_logbuflevel = google::GLOG_INFO;
    FLAGS_logbufsecs = 30;
    FLAGS_log_prefix = true;
    FLAGS_log_year_in_prefix = false;  // lines carry mmdd
    FLAGS_log_utc_time = false;
    fLS::FLAGS_log_backtrace_at = "";
    FLAGS_vmodule = "";  // the module limits are the setting's alone
    fLS::FLAGS_alsologtoemail = "";
    fLI::FLAGS_logemaillevel = 999;  // above every severity
    fLS::FLAGS_logmailer = "";
}

// The first part up to '=' of the entry text[start, end), every run of '*' made one
// '*'. A part longer than the limit is not read to its end: the result is empty.
CStdStr<wchar_t> ModulePattern(const CStdStr<wchar_t>& text, size_t start, size_t end)
{
    CStdStr<wchar_t> pattern;
    size_t i = start;
    while (i < end && text[i] == L'=')
        ++i;
    for (; i < end && text[i] != L'='; ++i) {
        if (text[i] == L'*' && !pattern.empty() && pattern.back() == L'*')
            continue;
        if (pattern.size() == MaxModulePatternLength)
            return CStdStr<wchar_t>();
        pattern += text[i];
    }
    return pattern;
}

const char LogFileExtension[] = ".log";

// What glog puts after the base of a file it creates now: yyyymmdd-hhmmss.pid.
std::string LogFileTimeAndPid()
{
    const time_t now = time(nullptr);
    const std::tm* t = FLAGS_log_utc_time ? std::gmtime(&now) : std::localtime(&now);
    char text[48] = {};
    if (t)
        std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d.%lu", t->tm_year + 1900, t->tm_mon + 1, t->tm_mday,
                      t->tm_hour, t->tm_min, t->tm_sec, GetCurrentProcessId());
    return text;
}

// glog names the INFO file base-yyyymmdd-hhmmss.pid.log when it writes the first line
// and refuses a name that exists. A module reloaded into the same process within the
// second of its previous load's file meets that name: that file is then continued.
void SetInfoDestination(const CStdStr<wchar_t>& base)
{
    const std::string timedBase = WideToAnsi(base + L"-");
    const std::string previous = timedBase + LogFileTimeAndPid();
    if (FLAGS_timestamp_in_logfile_name &&
        GetFileAttributesA((previous + LogFileExtension).c_str()) != INVALID_FILE_ATTRIBUTES) {
        FLAGS_timestamp_in_logfile_name = false;  // the name as given, appended to
        google::SetLogDestination(google::GLOG_INFO, previous.c_str());
    } else {
        google::SetLogDestination(google::GLOG_INFO, timedBase.c_str());
    }
}

// Sets FLAGS_v and the per-module levels from the module-limit text.
void ApplyModuleLimits(const CStdStr<wchar_t>& limits, DWORD defaultLevel)
{
    if (limits.find_first_not_of(L',') == CStdStr<wchar_t>::npos) {  // no entry
        FLAGS_v = 1;
        return;
    }
    FLAGS_v = static_cast<int>(defaultLevel);
    for (const ModuleLimit& limit : ModuleLimits(limits))
        google::SetVLOGLevel(limit.pattern.c_str(), limit.level);
}

}  // namespace

CStdStr<wchar_t> GetLogDirectory()
{
    CStdStr<wchar_t> folder = KVSetting::GetInstance()->GetUserString(L"TAVO.LogDir", CStdStr<wchar_t>());
    if (folder.empty()) {
        wchar_t buffer[MAX_PATH] = {};
        if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, buffer)))
            folder = buffer;
    }
    if (folder.empty())
        return folder;
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

int ParseModuleLevel(const std::vector<CStdStr<wchar_t>>& parts)
{
    if (parts.size() != 2)
        return 1;
    int level = 0;
    if (swscanf(parts[1].c_str(), L"%d", &level) == EOF)
        return 1;
    return level;
}

std::vector<ModuleLimit> ModuleLimits(const CStdStr<wchar_t>& text)
{
    std::vector<ModuleLimit> limits;
    size_t start = text.find_first_not_of(L',');
    for (size_t entries = 0; start != CStdStr<wchar_t>::npos && entries < MaxModuleLimitEntries; ++entries) {
        const size_t end = std::min(text.find(L',', start), text.size());
        const std::string pattern = WideToAnsi(ModulePattern(text, start, end));
        if (!pattern.empty() && pattern.size() <= MaxModulePatternLength &&
            static_cast<size_t>(std::count(pattern.begin(), pattern.end(), '*')) <= MaxModulePatternStars) {
            const CStdStr<wchar_t> entry(text.substr(start, end - start));
            limits.push_back({pattern, ParseModuleLevel(entry.Tokenize(L"="))});
        }
        start = text.find_first_not_of(L',', end);
    }
    return limits;
}

std::wregex OldLogNamePattern(const CStdStr<wchar_t>& name)
{
    CStdStr<wchar_t> escaped(name);
    escaped.Replace(L"-", L"\\-");
    escaped.Replace(L".", L"\\.");
    return std::wregex(Formatted(L"%s-\\d+\\-\\d+\\.\\d+.log", escaped.c_str()), std::regex_constants::ECMAScript);
}

bool DeleteOldLogFile(bool /*isDirectory*/, const CStdStr<wchar_t>& fullPath, const WIN32_FIND_DATAW& data,
                      const FILETIME& now, DWORD minutes, const std::wregex& namePattern)
{
    const long long age = static_cast<long long>(Ticks(now) - Ticks(data.ftLastWriteTime));
    const unsigned long long threshold = static_cast<unsigned long long>(minutes) * 600000000ULL;
    // A last-write time in the future gives a negative age: the file stays.
    if (age <= 0 || static_cast<unsigned long long>(age) <= threshold)
        return true;
    if (!std::regex_match(data.cFileName, namePattern))
        return true;
    KV_LOG_DIAG << "Deleting old log file - " << data.cFileName << std::endl;
    DeleteFileW(fullPath.c_str());
    return true;
}

void KVDiag::Initialize(CStdStr<wchar_t> name, const char* version)
{
    SetupLock lock;
    if (g_initialised)
        return;

    KVSetting* settings = KVSetting::GetInstance();
    const CStdStr<wchar_t> limits = settings->GetUserString(L"TAVO.Log.LimitDiagModules", CStdStr<wchar_t>());
    const DWORD defaultLevel = settings->GetUserDword(L"TAVO.Log.LimitDiagDefault", 0);

    CStdStr<wchar_t> logFolder;
    if (!google::IsGoogleLoggingInitialized()) {
        SetLoggingFlags();
        google::InitGoogleLogging("");
        logFolder = GetLogDirectory();
        if (!logFolder.empty()) {
            AppendPath(logFolder, L"TAVO Logs");
            CStdStr<wchar_t> base(logFolder);
            AppendPath(base, name);
            // One INFO file for every severity. glog puts the date, time and pid right
            // after the base and the extension after them: base-yyyymmdd-hhmmss.pid.log.
            google::SetLogDestination(google::GLOG_WARNING, "");
            google::SetLogDestination(google::GLOG_ERROR, "");
            SetInfoDestination(base);
            ApplyModuleLimits(limits, defaultLevel);
            google::SetLogFilenameExtension(LogFileExtension);
        }
    }

    HostExecutablePath = KVSetting::GetModuleFileNameSafe(nullptr);
    HostExecutablePath.MakeLower();
    HostExecutablePath.Trim();

    const bool searchHost = HostExecutablePath.find(L"searchprotocolhost.exe") != CStdStr<wchar_t>::npos;
    if (!searchHost || settings->GetUserDword(L"TAVO.Log.WindowsSearch", 0) != 0) {
        if (settings->GetUserDword(L"TAVO.Log.Diag", 0) != 0)
            DiagLoggingEnabled = true;
        if (settings->GetUserDword(L"TAVO.Log.Perf", 0) != 0)
            PerfLoggingEnabled = true;
        if (settings->GetUserDword(L"TAVO.Log.Error", 0) != 0) {
            FLAGS_logbuflevel = -1;
            ErrorLoggingEnabled = true;
        }
    }

    if (ErrorLoggingEnabled || DiagLoggingEnabled || PerfLoggingEnabled) {
        if (!logFolder.empty())
            CreateDirectoryW(logFolder.c_str(), nullptr);
        google::LogMessage(__FILE__, __LINE__, google::GLOG_INFO).stream()
            << "Logging initialised for " << HostExecutablePath << ", Version: " << version << " 32bit"
            << ", Windows version:" << WindowsWidth() << std::endl;
        if (!limits.empty())
            google::LogMessage(__FILE__, __LINE__, google::GLOG_INFO).stream()
                << "Warning messages limited - default " << static_cast<unsigned long>(defaultLevel) << ", modules are "
                << limits << std::endl;
    }

    const DWORD minutes = settings->GetUserDword(L"TAVO.Log.DeleteLogsAfterMins", 4320);
    if (minutes != 0 && !logFolder.empty()) {
        const std::wregex namePattern = OldLogNamePattern(name);
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        EnumerateDirectory(logFolder, name + L"-*.log",
                           [&](bool isDirectory, const CStdStr<wchar_t>& fullPath, const WIN32_FIND_DATAW& data) {
                               return DeleteOldLogFile(isDirectory, fullPath, data, now, minutes, namePattern);
                           });
    }

    g_initialised = true;
}

void KVDiag::Shutdown()
{
    SetupLock lock;
    ErrorLoggingEnabled = false;
    DiagLoggingEnabled = false;
    PerfLoggingEnabled = false;
    if (google::IsGoogleLoggingInitialized())
        google::ShutdownGoogleLogging();
    g_initialised = false;
}
