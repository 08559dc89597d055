// bench: speed ratios and per-cycle growth of TAVOWinHook.dll, measured side by side in
// one run, in a process that holds the DLL's system libraries loaded as the shell does:
//   1. LoadLibrary + FreeLibrary of the DLL   against an empty DLL and against the floor
//                                             DLL (the static C++ run time with iostreams
//                                             and a DllMain that loads and frees the three
//                                             resource libraries)
//   2. what one load, class-object request and free leaves in the process (mapped views,
//      handles, private bytes, heap bytes in use), against a DLL of the static run time alone
//   3. a copy outside the drive's path forms (C:)       against one GetFileAttributesW
//   4. a copy between drive-form folders without markers against one GetFileAttributesW
//   5. a drive-to-drive hand-off to the host  against a bare CallNamedPipeW transaction
//                                             with the same test sync host
//   6. and 7. what large and hostile inputs cost (InputCost.cpp)
// Cases are measured in alternating rounds and the medians are compared. It prints and
// asserts nothing. Run it under Wine with D: mapped to an empty folder (the build's
// wine-run wrapper does that); "InstallDir" points at the output folder for the run.
// --quick leaves out the input cases that took seconds before the set-up checked its input.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlguid.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ProcessResources.h"
#include "SettingsKeys.h"
#include "TAVOWinHook_i.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "Timing.h"

using bench::Median;
using bench::PerCall;

namespace {

struct Case {
    const wchar_t* name;
    std::function<void()> work;
};

// The first case against each of the others.
void Compare(const wchar_t* title, const std::vector<Case>& cases, int count, int rounds = 7)
{
    for (const Case& c : cases)
        c.work();  // warm every case up
    std::vector<std::vector<double>> times(cases.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < cases.size(); ++i)
            times[i].push_back(PerCall(cases[i].work, count));
    }
    std::vector<double> medians;
    wprintf(L"%ls\n", title);
    for (size_t i = 0; i < cases.size(); ++i) {
        medians.push_back(Median(times[i]));
        wprintf(L"  %-52ls %10.2f us\n", cases[i].name, medians[i] * 1e6);
    }
    for (size_t i = 1; i < cases.size(); ++i) {
        wprintf(L"  ratio against %-40ls %6.2f\n", cases[i].name, medians[i] > 0 ? medians[0] / medians[i] : 0.0);
    }
    wprintf(L"\n");
}

using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);

ICopyHookW* CreateHook(HMODULE dll)
{
    auto get = reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(dll, "DllGetClassObject")));
    IClassFactory* factory = nullptr;
    ICopyHookW* hook = nullptr;
    if (get && SUCCEEDED(get(CLSID_KVCopyHookHandler, IID_IClassFactory, reinterpret_cast<void**>(&factory)))) {
        factory->CreateInstance(nullptr, IID_IShellCopyHookW, reinterpret_cast<void**>(&hook));
        factory->Release();
    }
    return hook;
}

// What cycles of work that loads and frees a module leave in the process, in all.
testsupport::ResourceGrowth GrowthOver(const std::function<void()>& cycle, int cycles)
{
    for (int i = 0; i < 3; ++i)
        cycle();  // what the first loads make once
    const testsupport::ProcessResources before = testsupport::MeasureProcessResources();
    for (int i = 0; i < cycles; ++i)
        cycle();
    return testsupport::GrowthBetween(before, testsupport::MeasureProcessResources());
}

// Per cycle.
void PrintGrowth(const wchar_t* name, double views, double handles, double privateBytes, double heapBytes, int cycles)
{
    wprintf(L"  %-46ls views %5.2f, handles %5.2f, private bytes %8.1f, heap bytes in use %8.1f\n", name,
            views / cycles, handles / cycles, privateBytes / cycles, heapBytes / cycles);
}

void WriteMarker(const std::wstring& folder, const char* id)
{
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
    explicit Host(const std::wstring& folder)
    {
        const std::wstring ready = L"tavo-bench-ready-" + std::to_wstring(GetCurrentProcessId());
        HANDLE event = CreateEventW(nullptr, TRUE, FALSE, ready.c_str());
        std::wstring command = L"\"" + folder + L"testsynchost.exe\" --ready " + ready;
        STARTUPINFOW startup = {sizeof(startup)};
        if (CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
            running_ = WaitForSingleObject(event, 20000) == WAIT_OBJECT_0;
        CloseHandle(event);
    }
    ~Host()
    {
        if (process_.hProcess) {
            TerminateProcess(process_.hProcess, 0);
            WaitForSingleObject(process_.hProcess, 10000);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
    }
    bool Running() const { return running_; }

private:
    PROCESS_INFORMATION process_ = {};
    bool running_ = false;
};

std::wstring PipeName()
{
    wchar_t user[256];
    DWORD length = 256;
    GetUserNameW(user, &length);
    return std::wstring(L"\\\\.\\pipe\\tandrel-sync-") + user;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring folder = testsupport::ExecutableFolder();
    const std::wstring dllPath = folder + L"TAVOWinHook.dll";
    const std::wstring emptyPath = folder + L"benchempty.dll";
    const std::wstring floorPath = folder + L"benchfloor.dll";
    const std::wstring baselinePath = folder + L"constants_baseline.dll";
    const bool quick = argc > 1 && std::wstring(argv[1]) == L"--quick";
    // The user's settings are left as they were found.
    testsupport::RegistryGuard settings;
    settings.TrackKey(HKEY_CURRENT_USER, L"Software\\Tandrel");
    settings.SetString(HKEY_CURRENT_USER, testsupport::kSettingsKey, L"InstallDir", folder);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    // The shell has these loaded all the time; a first load would otherwise pay for them.
    std::vector<HMODULE> imports;
    for (const std::wstring& path : {dllPath, floorPath, baselinePath}) {
        for (HMODULE module : testsupport::LoadImportsOf(path))
            imports.push_back(module);
    }
    if (imports.empty()) {
        fwprintf(stderr, L"bench: cannot read the imports of %ls\n", dllPath.c_str());
        return 1;
    }

    wprintf(L"TAVOWinHook.dll speed ratios (medians of alternating rounds; ratio = first / other)\n\n");

    // 1. Loading, each LoadLibrary a first load of the module.
    auto loadAndFree = [](const std::wstring& path) { return [path] { FreeLibrary(LoadLibraryW(path.c_str())); }; };
    Compare(L"load and unload",
            {{L"LoadLibrary + FreeLibrary TAVOWinHook.dll", loadAndFree(dllPath)},
             {L"LoadLibrary + FreeLibrary empty DLL", loadAndFree(emptyPath)},
             {L"LoadLibrary + FreeLibrary floor DLL", loadAndFree(floorPath)}},
            20, 7);

    // 2. What a cycle leaves: the DLL as COM uses it, against the static run time alone.
    const int cycles = 200;
    auto comCycle = [&] {
        HMODULE dll = LoadLibraryW(dllPath.c_str());
        if (ICopyHookW* hook = dll ? CreateHook(dll) : nullptr)
            hook->Release();
        FreeLibrary(dll);
    };
    // Committed private memory grows in steps of the heaps' reserve: the bytes in use show
    // what a cycle keeps more precisely.
    wprintf(L"growth per load/unload cycle (the change over %d cycles, per cycle)\n", cycles);
    const testsupport::ResourceGrowth baseline = GrowthOver(loadAndFree(baselinePath), cycles);
    const testsupport::ResourceGrowth product = GrowthOver(comCycle, cycles);
    PrintGrowth(L"baseline DLL (static run time alone)", baseline.views, baseline.handles, baseline.privateBytes,
                baseline.heapBytes, cycles);
    PrintGrowth(L"TAVOWinHook.dll, load + class object + free", product.views, product.handles, product.privateBytes,
                product.heapBytes, cycles);
    PrintGrowth(L"TAVOWinHook.dll beyond the baseline", product.views - baseline.views,
                product.handles - baseline.handles, product.privateBytes - baseline.privateBytes,
                product.heapBytes - baseline.heapBytes, cycles);
    wprintf(L"  handles kept over %d cycles: baseline %ls; TAVOWinHook.dll %ls\n\n", cycles,
            baseline.handleTypes.c_str(), product.handleTypes.c_str());

    HMODULE dll = LoadLibraryW(dllPath.c_str());
    ICopyHookW* hook = dll ? CreateHook(dll) : nullptr;
    if (!hook) {
        fwprintf(stderr, L"bench: cannot create the copy hook from %ls\n", dllPath.c_str());
        return 1;
    }
    auto copy = [hook](const std::wstring& source, const std::wstring& destination) {
        return [hook, source, destination] {
            hook->CopyCallback(nullptr, FO_COPY, 0, source.c_str(), 0, destination.c_str(), 0);
        };
    };

    // 3. A copy that no path form of the drive matches: decided without a file probe.
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring cSource = std::wstring(temp) + L"bench-c-source";
    const std::wstring cDestination = std::wstring(temp) + L"bench-c-destination\\bench-c-source";
    CreateDirectoryW(cSource.c_str(), nullptr);
    Compare(L"copy outside the drive's path forms",
            {{L"CopyCallback(FO_COPY) on C:", copy(cSource, cDestination)},
             {L"GetFileAttributesW", [&] { GetFileAttributesW(cSource.c_str()); }}},
            2000);
    RemoveDirectoryW(cSource.c_str());

    // 4. Both folders have the drive's path form but hold no marker: one probe of the
    // destination's marker decides.
    CreateDirectoryW(L"D:\\bench-plain-a", nullptr);
    CreateDirectoryW(L"D:\\bench-plain-b", nullptr);
    Compare(L"copy between drive-form folders without markers",
            {{L"CopyCallback(FO_COPY) D: to D:, no markers",
              copy(L"D:\\bench-plain-a", L"D:\\bench-plain-b\\bench-plain-a")},
             {L"GetFileAttributesW", [&] { GetFileAttributesW(L"D:\\bench-plain-a"); }}},
            2000);

    // 5. A copy between two drive folders, handed to the host, against one bare transaction.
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
                    {{L"CopyCallback(FO_COPY) drive to drive", copy(L"D:\\bench-a", L"D:\\bench-b\\bench-a")},
                     {L"CallNamedPipeW, same host",
                      [&] {
                          DWORD read = 0;
                          CallNamedPipeW(pipe.c_str(), const_cast<wchar_t*>(message.c_str()),
                                         static_cast<DWORD>(message.size() * sizeof(wchar_t)), answer, sizeof(answer),
                                         &read, 20000);
                      }}},
                    100);
        }
    }
    hook->Release();
    FreeLibrary(dll);

    // 6. and 7. Large and hostile inputs.
    bench::MeasureInputCosts(dllPath, quick);

    CoUninitialize();
    for (HMODULE module : imports)
        FreeLibrary(module);
    return 0;
}
