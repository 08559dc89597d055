// bench: speed ratios of TAVOWinHook.dll, measured side by side in one run.
//   1. an off-drive copy decision           against one GetFileAttributesW call
//   2. a drive-to-drive hand-off to the host against a bare CallNamedPipeW transaction
//                                            with the same test sync host
//   3. LoadLibrary + FreeLibrary of the DLL  against the same for an empty DLL (first)
// Each pair is measured in alternating rounds and the medians are compared. It prints
// and asserts nothing. Run it in the output folder under Wine with D: mapped to an
// empty folder (the build's wine-run wrapper does that).
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlguid.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "TAVOWinHook_i.h"

namespace {

std::wstring ExeFolder() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Seconds per call of work, over count calls.
double PerCall(const std::function<void()>& work, int count) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < count; ++i) work();
    QueryPerformanceCounter(&end);
    return Seconds(start, end) / count;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Compare(const wchar_t* title, const wchar_t* nameA, const std::function<void()>& a, const wchar_t* nameB,
             const std::function<void()>& b, int count, int rounds = 7) {
    a();  // warm both up
    b();
    std::vector<double> timesA, timesB;
    for (int round = 0; round < rounds; ++round) {
        timesA.push_back(PerCall(a, count));
        timesB.push_back(PerCall(b, count));
    }
    const double medianA = Median(timesA), medianB = Median(timesB);
    wprintf(L"%ls\n  %-44ls %10.2f us\n  %-44ls %10.2f us\n  ratio %.2f\n\n", title, nameA, medianA * 1e6, nameB,
            medianB * 1e6, medianB > 0 ? medianA / medianB : 0.0);
}

ICopyHookW* CreateHook(HMODULE dll) {
    using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    auto get = reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(dll, "DllGetClassObject")));
    IClassFactory* factory = nullptr;
    ICopyHookW* hook = nullptr;
    if (get && SUCCEEDED(get(CLSID_KVCopyHookHandler, IID_IClassFactory, reinterpret_cast<void**>(&factory)))) {
        factory->CreateInstance(nullptr, IID_IShellCopyHookW, reinterpret_cast<void**>(&hook));
        factory->Release();
    }
    return hook;
}

void WriteMarker(const std::wstring& folder, const char* id) {
    CreateDirectoryW(folder.c_str(), nullptr);
    HANDLE file = CreateFileW((folder + L"\\.tandrel-drive-folder-id").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, id, static_cast<DWORD>(strlen(id)), &written, nullptr);
    CloseHandle(file);
}

// The test sync host, serving until it is ended.
class Host {
public:
    explicit Host(const std::wstring& folder) {
        const std::wstring ready = L"tavo-bench-ready-" + std::to_wstring(GetCurrentProcessId());
        HANDLE event = CreateEventW(nullptr, TRUE, FALSE, ready.c_str());
        std::wstring command = L"\"" + folder + L"testsynchost.exe\" --ready " + ready;
        STARTUPINFOW startup = {sizeof(startup)};
        if (CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process))
            m_running = WaitForSingleObject(event, 20000) == WAIT_OBJECT_0;
        CloseHandle(event);
    }
    ~Host() {
        if (m_process.hProcess) {
            TerminateProcess(m_process.hProcess, 0);
            WaitForSingleObject(m_process.hProcess, 10000);
            CloseHandle(m_process.hProcess);
            CloseHandle(m_process.hThread);
        }
    }
    bool Running() const { return m_running; }

private:
    PROCESS_INFORMATION m_process = {};
    bool m_running = false;
};

std::wstring PipeName() {
    wchar_t user[256];
    DWORD length = 256;
    GetUserNameW(user, &length);
    return std::wstring(L"\\\\.\\pipe\\tandrel-sync-") + user;
}

}  // namespace

int wmain() {
    const std::wstring folder = ExeFolder();
    const std::wstring dllPath = folder + L"TAVOWinHook.dll";
    const std::wstring emptyPath = folder + L"benchempty.dll";
    // The DLL's settings reader makes the user's settings key; removed again at the end.
    HKEY company = nullptr;
    const bool companyKeyExisted =
        RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Tandrel", 0, KEY_READ, &company) == ERROR_SUCCESS;
    if (company) RegCloseKey(company);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    wprintf(L"TAVOWinHook.dll speed ratios (medians of alternating rounds; ratio = first / second)\n\n");

    // 3. Loading: the DLL's start-up against an empty DLL's, measured before this
    // process uses the hook, so that every LoadLibrary loads the DLL afresh.
    Compare(L"load and unload",
            L"LoadLibrary + FreeLibrary TAVOWinHook.dll",
            [&] { FreeLibrary(LoadLibraryW(dllPath.c_str())); },
            L"LoadLibrary + FreeLibrary empty DLL", [&] { FreeLibrary(LoadLibraryW(emptyPath.c_str())); }, 20, 5);

    HMODULE dll = LoadLibraryW(dllPath.c_str());
    ICopyHookW* hook = dll ? CreateHook(dll) : nullptr;
    if (!hook) {
        fwprintf(stderr, L"bench: cannot create the copy hook from %ls\n", dllPath.c_str());
        return 1;
    }

    // 1. A copy that the hook leaves to the shell at once: nothing of it is on the drive.
    const std::wstring offSource = folder + L"bench-off-source";
    const std::wstring offDestination = folder + L"bench-off-destination\\bench-off-source";
    CreateDirectoryW(offSource.c_str(), nullptr);
    Compare(L"off-drive copy decision",
            L"CopyCallback(FO_COPY) off the drive",
            [&] { hook->CopyCallback(nullptr, FO_COPY, 0, offSource.c_str(), 0, offDestination.c_str(), 0); },
            L"GetFileAttributesW", [&] { GetFileAttributesW(offSource.c_str()); }, 2000);
    RemoveDirectoryW(offSource.c_str());

    // 2. A copy between two drive folders, handed to the host, against one bare transaction.
    WriteMarker(L"D:\\bench-a", "bench-folder-a");
    WriteMarker(L"D:\\bench-b", "bench-folder-b");
    {
        Host host(folder);
        if (!host.Running()) {
            fwprintf(stderr, L"bench: the test sync host did not start; hand-off ratio left out\n");
        } else {
            const std::wstring pipe = PipeName();
            const std::wstring message = L"PipeStart0bench-folder-a\tbench-folder-b\t0PipeEnd";
            wchar_t answer[256];
            Compare(L"drive-to-drive hand-off",
                    L"CopyCallback(FO_COPY) drive to drive",
                    [&] { hook->CopyCallback(nullptr, FO_COPY, 0, L"D:\\bench-a", 0, L"D:\\bench-b\\bench-a", 0); },
                    L"CallNamedPipeW, same host",
                    [&] {
                        DWORD read = 0;
                        CallNamedPipeW(pipe.c_str(), const_cast<wchar_t*>(message.c_str()),
                                       static_cast<DWORD>(message.size() * sizeof(wchar_t)), answer, sizeof(answer),
                                       &read, 20000);
                    },
                    100);
        }
    }
    hook->Release();
    FreeLibrary(dll);

    CoUninitialize();
    if (!companyKeyExisted) RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tandrel");
    return 0;
}
