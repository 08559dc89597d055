// What large and hostile inputs cost, against the same work on ordinary input:
//   6. the logging set-up (the first DllGetClassObject of a fresh load of TAVOWinHook.dll)
//      with module-limit texts of many entries, of runs of '*' and of costly patterns,
//      against the same set-up with the setting empty
//   7. CStdStr::Replace of many placeholders in a long text against one copy of the text
// The set-up runs once per load, so each figure is one load (the median of several where
// the run is short).
#include "Timing.h"

#include "CStdStr.h"
#include "KVDiag.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>
#include <vector>

#include "SettingsKeys.h"
#include "TAVOWinHook_i.h"
#include "TestRegistry.h"
#include "TestSupport.h"

namespace bench {

namespace {

// Seconds of the first DllGetClassObject of a fresh load: the logging set-up.
double SetUpSeconds(const std::wstring& dllPath)
{
    HMODULE dll = LoadLibraryW(dllPath.c_str());
    if (!dll)
        return -1;
    using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    auto get = reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(dll, "DllGetClassObject")));
    IClassFactory* factory = nullptr;
    const double start = Now();
    const HRESULT hr =
        get ? get(CLSID_KVCopyHookHandler, IID_IClassFactory, reinterpret_cast<void**>(&factory)) : E_FAIL;
    const double seconds = Now() - start;
    if (SUCCEEDED(hr))
        factory->Release();
    FreeLibrary(dll);
    return SUCCEEDED(hr) ? seconds : -1;
}

std::wstring Repeat(const std::wstring& part, size_t count)
{
    std::wstring text;
    text.reserve(part.size() * count);
    for (size_t i = 0; i < count; ++i)
        text += part;
    return text;
}

std::wstring Entries(size_t count)
{
    std::wstring text;
    for (size_t i = 0; i < count; ++i)
        text += (i ? L",m" : L"m") + std::to_wstring(i) + L"=1";
    return text;
}

// Patterns that glog's matcher finds costly against each other: entries with two
// separated '*' and a long run of one letter, then plain entries of that letter; all
// different, so that glog compares each new one with every earlier one.
std::wstring CostlyEntries(size_t count, size_t length)
{
    std::wstring text;
    for (size_t i = 0; i < count; ++i) {
        const wchar_t last = static_cast<wchar_t>(L'b' + i);
        const std::wstring pattern =
            i < count / 2 ? L"*a*" + std::wstring(length - 4, L'a') + last : std::wstring(length - 1, L'a') + last;
        text += (i ? L"," : L"") + pattern + L"=1";
    }
    return text;
}

void MeasureSetUp(const std::wstring& dllPath, bool quick)
{
    using testsupport::kSettingsKey;
    const std::wstring logDir = testsupport::MakeTempFolder(L"bench-logs");
    {
        testsupport::RegistryGuard settings;  // the user's settings are left as they were found
        settings.TrackKey(HKEY_CURRENT_USER, L"Software\\Tandrel");
        settings.SetString(HKEY_CURRENT_USER, kSettingsKey, L"TAVO.LogDir", logDir);

        struct Case {
            const wchar_t* name;
            std::wstring limits;
            bool diag;
            bool slowBefore;  // took seconds before the set-up checked its input
        };
        const std::vector<Case> cases = {
            {L"7 '*' before X=1, then a 100-character entry", L"*******X=1," + std::wstring(100, L'a'), false, true},
            {L"20 '*' in one entry", Repeat(L"*", 20) + L"X=1", true, true},
            {L"10,000 ordinary entries", Entries(10000), false, false},
            {L"30,000 ordinary entries", Entries(30000), false, true},
            {L"costly entries, as many and as long as the checks let through",
             CostlyEntries(MaxModuleLimitEntries, MaxModulePatternLength), true, false},
            {L"a 1,000,000-character entry", std::wstring(1000000, L'a') + L"=1", false, false},
            {L"1,000,000 commas: no entry, the registry read alone", std::wstring(1000000, L','), false, false},
        };

        wprintf(L"logging set-up: first DllGetClassObject of a fresh load, against the setting empty\n");
        for (const bool diag : {false, true}) {
            settings.SetDword(HKEY_CURRENT_USER, kSettingsKey, L"TAVO.Log.Diag", diag ? 1 : 0);
            settings.SetString(HKEY_CURRENT_USER, kSettingsKey, L"TAVO.Log.LimitDiagModules", L"");
            std::vector<double> empty;
            for (int i = 0; i < 7; ++i)
                empty.push_back(SetUpSeconds(dllPath));
            const double baseline = Median(empty);
            wprintf(L"  %-70ls %10.2f ms\n", diag ? L"empty setting, diagnostic switch on" : L"empty setting",
                    baseline * 1e3);
            for (const Case& c : cases) {
                if (c.diag != diag)
                    continue;
                if (quick && c.slowBefore) {
                    wprintf(L"  %-70ls (left out: --quick)\n", c.name);
                    continue;
                }
                settings.SetString(HKEY_CURRENT_USER, kSettingsKey, L"TAVO.Log.LimitDiagModules", c.limits);
                std::vector<double> runs;
                for (int i = 0; i < (c.slowBefore ? 1 : 5); ++i)
                    runs.push_back(SetUpSeconds(dllPath));
                const double seconds = Median(runs);
                wprintf(L"  %-70ls %10.2f ms  (+%.2f ms, ratio %.2f)\n", c.name, seconds * 1e3,
                        (seconds - baseline) * 1e3, baseline > 0 ? seconds / baseline : 0.0);
            }
        }
        wprintf(L"\n");
    }
    testsupport::RemoveTree(logDir);
}

void MeasureReplace()
{
    wprintf(L"brand replacement: CStdStr::Replace against one copy of the same text\n");
    const std::wstring placeholder = L"!!IDS_BRAND_PRODUCTNAME_LONG!!";
    const std::wstring unit = placeholder + L" text. ";
    for (size_t count : {10000, 40000, 160000}) {
        const CStdStr<wchar_t> text(Repeat(unit, count));
        std::vector<double> copies;
        for (int i = 0; i < 5; ++i) {
            const double start = Now();
            const CStdStr<wchar_t> copy(text);
            copies.push_back(Now() - start);
        }
        const double copy = Median(copies);
        CStdStr<wchar_t> replaced(text);
        const double start = Now();
        replaced.Replace(placeholder.c_str(), L"Tandrel Telorand");
        const double seconds = Now() - start;
        wprintf(L"  %7zu placeholders in %8zu characters: Replace %10.2f ms, copy %7.2f ms, ratio %.1f\n", count,
                text.size(), seconds * 1e3, copy * 1e3, copy > 0 ? seconds / copy : 0.0);
    }
    wprintf(L"\n");
}

}  // namespace

void MeasureInputCosts(const std::wstring& dllPath, bool quick)
{
    MeasureSetUp(dllPath, quick);
    MeasureReplace();
}

}  // namespace bench
