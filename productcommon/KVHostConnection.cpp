#include "KVHostConnection.h"

#include <windows.h>
#include <objbase.h>

#include <memory>
#include <vector>

#include "HandleHolder.h"
#include "KVLog.h"
#include "KVSetting.h"
#include "PipeMarkers.h"
#include "StringIds.h"
#include "StringResources.h"

namespace {

const DWORD kBusyWaitMilliseconds = 20000;
const DWORD kReadBufferBytes = 65536;

// Empty until the first request computes it; written once.
CStdStr<wchar_t> CachedPipeName;

CStdStr<wchar_t> LoadedText(UINT id)
{
    return CStdStr<wchar_t>(id);
}

bool ComputePipeName()
{
    wchar_t userName[256] = {};
    DWORD size = 255;
    CStdStr<wchar_t> user;
    if (GetUserNameW(userName, &size)) {
        user = userName;
    } else {
        KV_LOG_ERROR << "Failed to get user name, using Guid instead";
        GUID guid = {};
        const HRESULT hr = CoCreateGuid(&guid);
        if (FAILED(hr)) {
            KV_LOG_ERROR << "Failed to generate new guid " << std::hex << hr;
            guid = GUID{};
        }
        wchar_t guidText[39] = {};
        if (StringFromGUID2(guid, guidText, 39) == 0)
            throw E_INVALIDARG;
        user = guidText;
    }
    CachedPipeName.Format(L"\\\\.\\pipe\\tandrel-sync-%s", user.c_str());
    KV_LOG_DIAG << "Pipe name calculated - " << CachedPipeName;
    return true;
}

// The TOKEN_USER of a token, or empty when it cannot be read.
std::vector<BYTE> ReadTokenUser(HANDLE token)
{
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0)
        return std::vector<BYTE>();
    std::vector<BYTE> user(size);
    if (!GetTokenInformation(token, TokenUser, user.data(), size, &size))
        return std::vector<BYTE>();
    return user;
}

// The user of the calling thread: its impersonation token, else the process token.
std::vector<BYTE> CallerUser()
{
    HandleOrNullHolder token;
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, token.put())) {
        if (GetLastError() != ERROR_NO_TOKEN || !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put()))
            return std::vector<BYTE>();
    }
    return ReadTokenUser(token.get());
}

// The pipe name alone says nothing about who serves it: any process that creates the
// name first would receive every request. Only a server process that runs as the
// calling user, and can be shown to, is talked to. serverProcessId is the server's
// process id, 0 when it cannot be read.
bool PipeServerRunsAsCaller(HANDLE pipe, ULONG& serverProcessId)
{
    serverProcessId = 0;
    if (!GetNamedPipeServerProcessId(pipe, &serverProcessId))
        return false;
    HandleOrNullHolder process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, serverProcessId));
    if (!process)
        return false;
    HandleOrNullHolder token;
    if (!OpenProcessToken(process.get(), TOKEN_QUERY, token.put()))
        return false;
    const std::vector<BYTE> server = ReadTokenUser(token.get());
    const std::vector<BYTE> caller = CallerUser();
    if (server.empty() || caller.empty())
        return false;
    return EqualSid(reinterpret_cast<const TOKEN_USER*>(server.data())->User.Sid,
                    reinterpret_cast<const TOKEN_USER*>(caller.data())->User.Sid) != FALSE;
}

bool PipeOpenFailed(DWORD error, CStdStr<wchar_t>& response)
{
    response.FormatResource(IDS_HOST_PIPE_OPEN_FAILED, KVHostConnection::GetMessageStoreName().c_str(),
                            static_cast<int>(error));
    return false;
}

}  // namespace

CStdStr<wchar_t> KVHostConnection::CopyCreateMoveItem(const CStdStr<wchar_t>& first, const CStdStr<wchar_t>& second,
                                                      int operation)
{
    CStdStr<wchar_t> payload;
    payload.Format(L"%s\t%s\t%d", first.c_str(), second.c_str(), operation);
    CStdStr<wchar_t> response;
    if (SendPipeMessage(HostCommandCopyCreateMoveItem, payload, response))
        return response;
    KV_LOG_ERROR << "Error in : "
                 << "KVHostConnection::CopyCreateMoveItem"
                 << "->" << response;
    throw new CStdStr<wchar_t>(response);
}

bool KVHostConnection::FitsInRequestField(const CStdStr<wchar_t>& text)
{
    return text.find(L'\t') == CStdStr<wchar_t>::npos && text.find(PipeMarkers::PipeStart) == CStdStr<wchar_t>::npos &&
           text.find(PipeMarkers::PipeEnd) == CStdStr<wchar_t>::npos;
}

bool KVHostConnection::SendPipeMessage(int command, const CStdStr<wchar_t>& payload, CStdStr<wchar_t>& response)
{
    CStdStr<wchar_t> message;
    message.reserve(PipeMarkers::PipeStart.size() + 2 + payload.size() + PipeMarkers::PipeEnd.size());
    message += PipeMarkers::PipeStart;
    message += static_cast<wchar_t>(L'0' + command);
    message += L' ';
    message += payload;
    message += PipeMarkers::PipeEnd;

    std::unique_ptr<char[]> buffer(new char[kReadBufferBytes]);

    const wchar_t* pipeName = GetPipeName();
    HandleHolder pipe;
    for (;;) {
        // Identification level only: the server may learn who calls, not act as them.
        const HANDLE handle = CreateFileW(pipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
        const DWORD error = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        pipe.reset(handle);
        if (pipe) {
            ULONG serverProcessId = 0;
            if (PipeServerRunsAsCaller(pipe.get(), serverProcessId))
                break;
            KV_LOG_ERROR << "Pipe server does not run as the calling user, process id " << serverProcessId;
            return PipeOpenFailed(ERROR_ACCESS_DENIED, response);
        }
        if (error != ERROR_PIPE_BUSY) {
            KV_LOG_ERROR << "Failed creating pipe " << error;
            return PipeOpenFailed(error, response);
        }
        if (!WaitNamedPipeW(pipeName, kBusyWaitMilliseconds)) {
            const DWORD waitError = GetLastError();
            KV_LOG_ERROR << "Failed waiting for pipe " << waitError;
            response = LoadedText(IDS_HOST_PIPE_BUSY);
            return false;
        }
    }

    DWORD mode = PIPE_READMODE_MESSAGE;
    if (!SetNamedPipeHandleState(pipe.get(), &mode, nullptr, nullptr)) {
        const DWORD error = GetLastError();
        KV_LOG_ERROR << "Failed setting pipe state " << error;
        response = LoadedText(IDS_HOST_PIPE_MODE_FAILED);
        return false;
    }

    // Everything up to the first NUL, and the NUL itself.
    const DWORD bytes = static_cast<DWORD>(lstrlenW(message.c_str()) + 1) * sizeof(wchar_t);
    DWORD written = 0;
    if (!WriteFile(pipe.get(), message.c_str(), bytes, &written, nullptr)) {
        const DWORD error = GetLastError();
        KV_LOG_ERROR << "Failed sending pipe msg " << error;
        response = LoadedText(IDS_HOST_PIPE_WRITE_FAILED);
        return false;
    }

    // One message, read in pieces while the pipe reports more of it.
    response.clear();
    for (;;) {
        DWORD read = 0;
        const BOOL ok = ReadFile(pipe.get(), buffer.get(), kReadBufferBytes, &read, nullptr);
        const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
        if (ok || error == ERROR_MORE_DATA)
            response.append(reinterpret_cast<const wchar_t*>(buffer.get()), read / sizeof(wchar_t));
        if (ok)
            break;
        if (error == ERROR_MORE_DATA)
            continue;
        KV_LOG_ERROR << "Failed reading pipe data " << error << " - data size " << read;
        KV_LOG_ERROR << "current response len " << response.size() << " - " << response;
        response = LoadedText(IDS_HOST_PIPE_READ_FAILED);
        return false;
    }
    return !response.StartsWith(PipeMarkers::Failure.c_str());
}

const wchar_t* KVHostConnection::GetPipeName()
{
    // Thread-safe one-time initialisation: a concurrent first caller waits for the one
    // that computes; a throw leaves the name to be computed by the next call.
    static const bool computed = ComputePipeName();
    (void)computed;
    return CachedPipeName.c_str();
}

CStdStr<wchar_t> KVHostConnection::GetMessageStoreName()
{
    static const CStdStr<wchar_t> name = [] {
        CStdStr<wchar_t> value = KVSetting::GetInstance()->GetUserString(L"OverrideMessageStoreName",
                                                                         LoadedText(IDS_HOST_MESSAGE_STORE_NAME));
        value.Trim();
        return value;
    }();
    return name;
}
