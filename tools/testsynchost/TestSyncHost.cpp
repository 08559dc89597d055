// testsynchost: a stand-in for the product's sync host, for tests and demos.
// Serves the per-user message-mode pipe "\\.\pipe\tandrel-sync-<logon name>", records
// every request and answers as the command line says.

#include <windows.h>
#include <aclapi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

const wchar_t kUsage[] =
    L"usage: testsynchost [options] | testsynchost --help\n"
    L"Serves \\\\.\\pipe\\tandrel-sync-<logon name> in message mode, one thread per client.\n"
    L"  --record FILE     append one UTF-8 line per event to FILE (see below)\n"
    L"  --ready NAME      set the named event NAME once clients can connect\n"
    L"                    (with --busy: once the pipe is held busy)\n"
    L"  --answer TEXT     answer every request with TEXT (default: an empty answer);\n"
    L"                    a TEXT that begins with FAILURE. reports a failed request\n"
    L"  --answer-chars N  answer with N characters: \"abc...z\" repeated from the start\n"
    L"                    (N > 32768 gives an answer of more than 65,536 bytes)\n"
    L"  --delay MS        wait MS milliseconds before answering\n"
    L"  --close           read the request, then close without answering\n"
    L"  --busy MS         hold the pipe's only instance for MS milliseconds before\n"
    L"                    serving: clients meanwhile find the pipe busy\n"
    L"  --count N         exit after N connections (default: serve until killed);\n"
    L"                    0: exit at once (after --busy: when the hold ends)\n"
    L"  --byte-mode       serve a byte-mode pipe (message read mode cannot be set)\n"
    L"  --hide-identity   deny everyone query access to this process, so clients\n"
    L"                    cannot find out which user runs the pipe server\n"
    L"Record lines:\n"
    L"  start pid=P pipe=\"NAME\"\n"
    L"  busy-start | busy-end\n"
    L"  request n=K pid=CLIENTPID level=anonymous|identification|impersonation|delegation|none\n"
    L"      bytes=B framed=yes|no command=C first=\"..\" second=\"..\" operation=\"..\" raw=HEX\n"
    L"      (payload=\"..\" instead of the three fields when it holds fewer than two tabs)\n"
    L"  norequest n=K pid=CLIENTPID error=CODE   (the client left before a whole request)\n"
    L"  answered n=K chars=L | closed n=K\n"
    L"  exit                                      (--count reached)\n"
    L"Texts in quotes are escaped: \\\\ \\\" \\t \\n \\r \\xHH; raw is every byte read, in hex.\n"
    L"Exit codes: 0 after --count connections, 2 bad arguments, 3 the pipe cannot be made\n"
    L"(another server holds the name), 4 the process security cannot be changed.\n";

struct Options {
    std::wstring record;
    std::wstring ready;
    std::wstring answer;
    long answerChars = -1;
    DWORD delay = 0;
    bool close = false;
    DWORD busy = 0;
    long count = -1;
    bool byteMode = false;
    bool hideIdentity = false;
};

Options g_options;
std::wstring g_pipeName;
std::mutex g_recordLock;
HANDLE g_recordFile = INVALID_HANDLE_VALUE;
std::atomic<long> g_connections{0};
std::atomic<long> g_finished{0};

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::string Quoted(const std::wstring& text)
{
    std::string out = "\"";
    for (char c : Utf8(text)) {
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (u < 0x20 || u == 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", u);
                out += hex;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        out += digits[u >> 4];
        out += digits[u & 15];
    }
    return out;
}

void Record(const std::string& line)
{
    std::lock_guard<std::mutex> lock(g_recordLock);
    if (g_recordFile == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(g_recordFile, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::wstring DefaultPipeName()
{
    wchar_t user[257] = {};
    DWORD size = 256;
    if (!GetUserNameW(user, &size))
        return std::wstring();
    return std::wstring(L"\\\\.\\pipe\\tandrel-sync-") + user;
}

const char* ImpersonationLevelName(HANDLE pipe)
{
    if (!ImpersonateNamedPipeClient(pipe))
        return "none";
    const char* name = "none";
    HANDLE token = nullptr;
    if (OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
        SECURITY_IMPERSONATION_LEVEL level = SecurityAnonymous;
        DWORD size = 0;
        if (GetTokenInformation(token, TokenImpersonationLevel, &level, sizeof level, &size)) {
            switch (level) {
            case SecurityAnonymous:
                name = "anonymous";
                break;
            case SecurityIdentification:
                name = "identification";
                break;
            case SecurityImpersonation:
                name = "impersonation";
                break;
            case SecurityDelegation:
                name = "delegation";
                break;
            }
        }
        CloseHandle(token);
    }
    RevertToSelf();
    return name;
}

// One request: the fields between "PipeStart", the command, a space ... "PipeEnd", NUL.
std::string DescribeRequest(const std::string& raw)
{
    std::wstring text(reinterpret_cast<const wchar_t*>(raw.data()), raw.size() / 2);
    if (!text.empty() && text.back() == L'\0')
        text.pop_back();
    const std::wstring start = L"PipeStart", end = L"PipeEnd";
    const bool framed = text.size() >= start.size() + 2 + end.size() && text.compare(0, start.size(), start) == 0 &&
                        text.compare(text.size() - end.size(), end.size(), end) == 0 && text[start.size() + 1] == L' ';
    std::string out = "framed=";
    out += framed ? "yes" : "no";
    if (!framed)
        return out;
    out += " command=" + Utf8(std::wstring(1, text[start.size()]));
    const std::wstring payload = text.substr(start.size() + 2, text.size() - start.size() - 2 - end.size());
    const size_t tab1 = payload.find(L'\t');
    const size_t tab2 = tab1 == std::wstring::npos ? tab1 : payload.find(L'\t', tab1 + 1);
    if (tab2 == std::wstring::npos)
        return out + " payload=" + Quoted(payload);
    out += " first=" + Quoted(payload.substr(0, tab1));
    out += " second=" + Quoted(payload.substr(tab1 + 1, tab2 - tab1 - 1));
    out += " operation=" + Quoted(payload.substr(tab2 + 1));
    return out;
}

std::wstring AnswerText()
{
    if (g_options.answerChars < 0)
        return g_options.answer;
    std::wstring text(static_cast<size_t>(g_options.answerChars), L'a');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<wchar_t>(L'a' + i % 26);
    return text;
}

void FinishConnection(HANDLE pipe)
{
    DisconnectNamedPipe(pipe);
    CloseHandle(pipe);
    const long finished = ++g_finished;
    if (g_options.count >= 0 && finished >= g_options.count) {
        Record("exit");
        ExitProcess(0);
    }
}

void Serve(HANDLE pipe, long n)
{
    ULONG clientPid = 0;
    GetNamedPipeClientProcessId(pipe, &clientPid);
    const std::string who = "n=" + std::to_string(n) + " pid=" + std::to_string(clientPid);

    std::string raw;
    std::vector<char> buffer(65536);
    for (;;) {
        DWORD read = 0;
        const BOOL ok = ReadFile(pipe, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr);
        const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
        raw.append(buffer.data(), read);
        if (ok && !g_options.byteMode)
            break;
        if (ok && g_options.byteMode) {
            // A byte stream has no message end: the request ends with its NUL character.
            if (raw.size() >= 2 && raw.size() % 2 == 0 && raw[raw.size() - 1] == 0 && raw[raw.size() - 2] == 0)
                break;
            continue;
        }
        if (error == ERROR_MORE_DATA)
            continue;
        Record("norequest " + who + " error=" + std::to_string(error));
        FinishConnection(pipe);
        return;
    }

    const char* level = ImpersonationLevelName(pipe);
    Record("request " + who + " level=" + level + " bytes=" + std::to_string(raw.size()) + " " + DescribeRequest(raw) +
           " raw=" + Hex(raw));

    if (g_options.delay)
        Sleep(g_options.delay);
    if (g_options.close) {
        Record("closed n=" + std::to_string(n));
        FinishConnection(pipe);
        return;
    }
    const std::wstring answer = AnswerText();
    DWORD written = 0;
    WriteFile(pipe, answer.data(), static_cast<DWORD>(answer.size() * sizeof(wchar_t)), &written, nullptr);
    FlushFileBuffers(pipe);
    Record("answered n=" + std::to_string(n) + " chars=" + std::to_string(answer.size()));
    FinishConnection(pipe);
}

HANDLE CreateInstance(bool first)
{
    const DWORD type =
        g_options.byteMode ? (PIPE_TYPE_BYTE | PIPE_READMODE_BYTE) : (PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE);
    return CreateNamedPipeW(g_pipeName.c_str(), PIPE_ACCESS_DUPLEX | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0),
                            type | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES, 65536, 65536, 0, nullptr);
}

bool HideIdentity()
{
    // An empty DACL grants nothing: other processes cannot open this one for queries.
    ACL acl;
    if (!InitializeAcl(&acl, sizeof acl, ACL_REVISION))
        return false;
    return SetSecurityInfo(GetCurrentProcess(), SE_KERNEL_OBJECT,
                           DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                           nullptr) == ERROR_SUCCESS;
}

bool ParseNumber(const wchar_t* text, long& value)
{
    wchar_t* end = nullptr;
    value = std::wcstol(text, &end, 10);
    return end != text && *end == 0 && value >= 0;
}

bool ParseArguments(int argc, wchar_t** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long number = 0;
        if (arg == L"--record" && hasValue) {
            g_options.record = argv[++i];
        } else if (arg == L"--ready" && hasValue) {
            g_options.ready = argv[++i];
        } else if (arg == L"--answer" && hasValue) {
            g_options.answer = argv[++i];
        } else if (arg == L"--answer-chars" && hasValue && ParseNumber(argv[++i], number)) {
            g_options.answerChars = number;
        } else if (arg == L"--delay" && hasValue && ParseNumber(argv[++i], number)) {
            g_options.delay = static_cast<DWORD>(number);
        } else if (arg == L"--busy" && hasValue && ParseNumber(argv[++i], number)) {
            g_options.busy = static_cast<DWORD>(number);
        } else if (arg == L"--count" && hasValue && ParseNumber(argv[++i], number)) {
            g_options.count = number;
        } else if (arg == L"--close") {
            g_options.close = true;
        } else if (arg == L"--byte-mode") {
            g_options.byteMode = true;
        } else if (arg == L"--hide-identity") {
            g_options.hideIdentity = true;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 2 && std::wstring(argv[1]) == L"--help") {
        std::fputws(kUsage, stdout);
        return 0;
    }
    if (!ParseArguments(argc, argv)) {
        std::fputws(kUsage, stderr);
        return 2;
    }
    if (!g_options.record.empty())
        g_recordFile = CreateFileW(g_options.record.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (g_options.hideIdentity && !HideIdentity()) {
        std::fputws(L"testsynchost: cannot change the process security\n", stderr);
        return 4;
    }

    g_pipeName = DefaultPipeName();
    HANDLE instance = CreateInstance(true);
    if (instance == INVALID_HANDLE_VALUE) {
        std::fwprintf(stderr, L"testsynchost: cannot create %ls (error %lu)\n", g_pipeName.c_str(), GetLastError());
        return 3;
    }
    Record("start pid=" + std::to_string(GetCurrentProcessId()) + " pipe=" + Quoted(g_pipeName));

    HANDLE ready = g_options.ready.empty() ? nullptr : OpenEventW(EVENT_MODIFY_STATE, FALSE, g_options.ready.c_str());
    if (!g_options.ready.empty() && !ready)
        ready = CreateEventW(nullptr, TRUE, FALSE, g_options.ready.c_str());

    if (g_options.busy) {
        // Connect to the one instance ourselves and keep it until the time is up.
        HANDLE holder =
            CreateFileW(g_pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ConnectNamedPipe(instance, nullptr);
        Record("busy-start");
        if (ready)
            SetEvent(ready);
        Sleep(g_options.busy);
        CloseHandle(holder);
        DisconnectNamedPipe(instance);
        Record("busy-end");
    } else if (ready) {
        SetEvent(ready);
    }
    if (g_options.count == 0) {
        Record("exit");
        return 0;
    }

    // An instance listens at all times: the next one exists before the connected one
    // goes to its thread or is closed (a client that finds no instance of the name
    // gets "file not found" at once, without waiting).
    for (;;) {
        const bool connected = ConnectNamedPipe(instance, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED;
        HANDLE next = CreateInstance(false);
        while (next == INVALID_HANDLE_VALUE) {
            Sleep(10);
            next = CreateInstance(false);
        }
        if (connected) {
            const long n = ++g_connections;
            std::thread(Serve, instance, n).detach();
        } else {
            CloseHandle(instance);
        }
        instance = next;
    }
}
