// inputbench: what large and hostile inputs cost, against the same work on ordinary input.
//   1. the logging set-up (the first DllGetClassObject of a fresh load of TAVOWinHook.dll)
//      with module-limit texts of many entries, of runs of '*' and of expensive patterns,
//      against the same set-up with the setting empty
//   2. CStdStr::Replace of many placeholders in a long text against one copy of the text
// The set-up runs once per load, so each figure is one load (median of several where the
// run is short). It prints and asserts nothing; the user's settings are put back.
// --quick leaves out the cases that took seconds before the set-up checked its input.
#include "CStdStr.h"
#include "KVDiag.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "TAVOWinHook_i.h"

namespace {

const wchar_t kSettingsKey[] = L"Software\\Tandrel\\Tandrel Telorand";

double Now()
{
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / frequency;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Remembers the user settings that the benchmark changes and puts them back at the end.
class SavedSettings
{
public:
    explicit SavedSettings(std::vector<std::wstring> names) : names_(std::move(names))
    {
        HKEY company = nullptr;
        companyExisted_ = RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Tandrel", 0, KEY_READ, &company) == ERROR_SUCCESS;
        if (company)
            RegCloseKey(company);
        for (const std::wstring& name : names_) {
            Value value;
            DWORD bytes = 0;
            value.existed = RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name.c_str(), RRF_RT_ANY, &value.type,
                                         nullptr, &bytes) == ERROR_SUCCESS;
            if (value.existed) {
                value.data.resize(bytes);
                RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &value.type,
                             value.data.data(), &bytes);
            }
            values_.push_back(value);
        }
    }
    ~SavedSettings()
    {
        if (!companyExisted_) {
            RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tandrel");
            return;
        }
        for (size_t i = 0; i < names_.size(); ++i) {
            if (values_[i].existed)
                RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, names_[i].c_str(), values_[i].type,
                                values_[i].data.data(), static_cast<DWORD>(values_[i].data.size()));
            else
                RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, names_[i].c_str());
        }
    }

private:
    struct Value {
        bool existed = false;
        DWORD type = 0;
        std::vector<BYTE> data;
    };
    std::vector<std::wstring> names_;
    std::vector<Value> values_;
    bool companyExisted_ = false;
};

void SetString(const wchar_t* name, const std::wstring& value)
{
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

void SetDword(const wchar_t* name, DWORD value)
{
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name, REG_DWORD, &value, sizeof value);
}

// Seconds of the first DllGetClassObject of a fresh load: the logging set-up. Each load
// logs into a folder of its own (a reload within the same second finds glog's file
// name taken).
double SetUpSeconds(const std::wstring& dllPath, const std::wstring& logDir)
{
    static int load = 0;
    const std::wstring folder = logDir + L"\\" + std::to_wstring(++load);
    CreateDirectoryW(folder.c_str(), nullptr);
    SetString(L"TAVO.LogDir", folder);
    HMODULE dll = LoadLibraryW(dllPath.c_str());
    if (!dll)
        return -1;
    using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    auto get = reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(dll, "DllGetClassObject")));
    IClassFactory* factory = nullptr;
    const double start = Now();
    const HRESULT hr = get ? get(CLSID_KVCopyHookHandler, IID_IClassFactory, reinterpret_cast<void**>(&factory)) : E_FAIL;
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
        std::wstring pattern;
        if (i < count / 2)
            pattern = L"*a*" + std::wstring(length - 4, L'a') + last;
        else
            pattern = std::wstring(length - 1, L'a') + last;
        text += (i ? L"," : L"") + pattern + L"=1";
    }
    return text;
}

void RemoveTree(const std::wstring& path)
{
    std::wstring from = path + L'\0';  // a list of paths, ended by an empty one
    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NO_UI;
    SHFileOperationW(&operation);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    wchar_t self[MAX_PATH];
    const std::wstring exe(self, GetModuleFileNameW(nullptr, self, MAX_PATH));
    const std::wstring dllPath = exe.substr(0, exe.rfind(L'\\') + 1) + L"TAVOWinHook.dll";
    const bool quick = argc > 1 && std::wstring(argv[1]) == L"--quick";

    // The log files stay open until the process ends (an unloaded module does not close
    // them): each run removes the log folders of the runs before it.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    WIN32_FIND_DATAW earlier;
    HANDLE find = FindFirstFileW((std::wstring(temp) + L"inputbench-logs-*").c_str(), &earlier);
    if (find != INVALID_HANDLE_VALUE) {
        do
            RemoveTree(std::wstring(temp) + earlier.cFileName);
        while (FindNextFileW(find, &earlier));
        FindClose(find);
    }
    const std::wstring logDir = std::wstring(temp) + L"inputbench-logs-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(logDir.c_str(), nullptr);

    {
        SavedSettings saved({L"TAVO.Log.LimitDiagModules", L"TAVO.Log.Diag", L"TAVO.LogDir"});

        struct Case {
            const wchar_t* name;
            std::wstring limits;
            bool diag;
            bool slowBefore;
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

        wprintf(L"Logging set-up: first DllGetClassObject of a fresh load, against the setting empty\n\n");
        for (const bool diag : {false, true}) {
            SetDword(L"TAVO.Log.Diag", diag ? 1 : 0);
            SetString(L"TAVO.Log.LimitDiagModules", L"");
            std::vector<double> empty;
            for (int i = 0; i < 7; ++i)
                empty.push_back(SetUpSeconds(dllPath, logDir));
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
                SetString(L"TAVO.Log.LimitDiagModules", c.limits);
                std::vector<double> runs;
                for (int i = 0; i < (c.slowBefore ? 1 : 5); ++i)
                    runs.push_back(SetUpSeconds(dllPath, logDir));
                const double seconds = Median(runs);
                wprintf(L"  %-70ls %10.2f ms  (+%.2f ms, ratio %.2f)\n", c.name, seconds * 1e3,
                        (seconds - baseline) * 1e3, baseline > 0 ? seconds / baseline : 0.0);
            }
            wprintf(L"\n");
        }
    }

    wprintf(L"Brand replacement: CStdStr::Replace against one copy of the same text\n\n");
    const std::wstring placeholder = L"!!IDS_BRAND_PRODUCTNAME_LONG!!";
    const std::wstring unit = placeholder + L" text. ";
    const size_t counts[] = {10000, 40000, 160000};
    for (size_t count : counts) {
        const CStdStr<wchar_t> text(Repeat(unit, count));
        std::vector<double> copies;
        for (int i = 0; i < 5; ++i) {
            const double start = Now();
            CStdStr<wchar_t> copy(text);
            copies.push_back(Now() - start);
            if (copy.size() != text.size())
                return 1;
        }
        const double copy = Median(copies);
        CStdStr<wchar_t> replaced(text);
        const double start = Now();
        replaced.Replace(placeholder.c_str(), L"Tandrel Telorand");
        const double seconds = Now() - start;
        wprintf(L"  %7zu placeholders in %8zu characters: Replace %10.2f ms, copy %7.2f ms, ratio %.1f\n", count,
                text.size(), seconds * 1e3, copy * 1e3, copy > 0 ? seconds / copy : 0.0);
    }
    return 0;
}
