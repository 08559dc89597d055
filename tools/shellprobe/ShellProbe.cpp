// shellprobe: does what the shell does before a folder operation. It reads the copy-hook
// handlers registered under HKCR\Directory\shellex\CopyHookHandlers, creates each one by
// its class id through COM (apartment-threaded), calls ICopyHookW::CopyCallback and
// prints every answer and the shell's conclusion.
//
//   shellprobe copy|move|delete|rename <source folder> [<destination>]
//
// Exit code: the shell's answer (6 IDYES: the operation goes ahead, 7 IDNO: it is
// skipped, 2 IDCANCEL: it is cancelled), or 1 when the call itself was wrong.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlguid.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Handler {
    std::wstring name;
    std::wstring classId;
};

std::vector<Handler> RegisteredHandlers()
{
    std::vector<Handler> handlers;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"Directory\\shellex\\CopyHookHandlers", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return handlers;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = 256;
        if (RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        wchar_t value[64] = L"";
        DWORD bytes = sizeof(value);
        if (RegGetValueW(key, name, nullptr, RRF_RT_REG_SZ, nullptr, value, &bytes) != ERROR_SUCCESS)
            value[0] = 0;
        handlers.push_back({name, value});
    }
    RegCloseKey(key);
    return handlers;
}

const wchar_t* AnswerName(UINT answer)
{
    switch (answer) {
    case IDYES:
        return L"IDYES";
    case IDNO:
        return L"IDNO";
    case IDCANCEL:
        return L"IDCANCEL";
    default:
        return L"?";
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    static const std::pair<const wchar_t*, UINT> operations[] = {
        {L"move", FO_MOVE}, {L"copy", FO_COPY}, {L"delete", FO_DELETE}, {L"rename", FO_RENAME}};
    UINT operation = 0;
    for (const auto& entry : operations) {
        if (argc >= 2 && _wcsicmp(argv[1], entry.first) == 0)
            operation = entry.second;
    }
    if (operation == 0 || argc < 3 || argc > 4) {
        fwprintf(stderr, L"usage: shellprobe copy|move|delete|rename <source folder> [<destination>]\n");
        return 1;
    }
    const wchar_t* source = argv[2];
    const wchar_t* destination = argc == 4 ? argv[3] : L"";

    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(hr)) {
        fwprintf(stderr, L"shellprobe: CoInitializeEx failed: 0x%08lx\n", static_cast<unsigned long>(hr));
        return 1;
    }
    const std::vector<Handler> handlers = RegisteredHandlers();
    if (handlers.empty())
        wprintf(L"no copy-hook handlers are registered\n");

    // The shell goes ahead only when every handler says yes.
    UINT shellAnswer = IDYES;
    for (const Handler& handler : handlers) {
        CLSID classId;
        ICopyHookW* hook = nullptr;
        hr = CLSIDFromString(const_cast<wchar_t*>(handler.classId.c_str()), &classId);
        if (SUCCEEDED(hr))
            hr = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IShellCopyHookW,
                                  reinterpret_cast<void**>(&hook));
        if (FAILED(hr)) {
            wprintf(L"%ls %ls: not created (0x%08lx)\n", handler.name.c_str(), handler.classId.c_str(),
                    static_cast<unsigned long>(hr));
            continue;
        }
        const UINT answer = hook->CopyCallback(nullptr, operation, 0, source, GetFileAttributesW(source), destination,
                                               GetFileAttributesW(destination));
        hook->Release();
        wprintf(L"%ls %ls: %ls (%u)\n", handler.name.c_str(), handler.classId.c_str(), AnswerName(answer), answer);
        if (answer != IDYES && shellAnswer == IDYES)
            shellAnswer = answer;
    }
    wprintf(L"shell: %ls %ls -> %ls\n", argv[1], source,
            shellAnswer == IDYES  ? L"goes ahead"
            : shellAnswer == IDNO ? L"skipped (handed over)"
                                  : L"cancelled");
    CoUninitialize();
    return static_cast<int>(shellAnswer);
}
