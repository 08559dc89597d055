// Load and unload cycles of the real DLL, as COM frees an in-process server whose
// DllCanUnloadNow answers S_OK and loads it again at the next request: what each cycle
// leaves in the process (views, keys, handles by type, TLS indexes), against a DLL of
// the static run time alone; that a process outlasts its free TLS indexes; and that
// every reload starts as a first load does.
#include <gtest/gtest.h>

#include "DllTestSupport.h"
#include "KVDiag.h"
#include "ProcessResources.h"
#include "TestChildProcess.h"
#include "TestSupport.h"
#include "TlsIndexes.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlguid.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <regex>

#include "TAVOWinHook_i.h"

using namespace dlltest;

namespace {

std::wstring BaselinePath()
{
    return OutFolder() + L"constants_baseline.dll";
}

// The DLL loaded for one cycle; Unload frees it as COM does.
class LoadedDll {
public:
    LoadedDll() : module_(LoadLibraryW(DllPath().c_str())) {}
    ~LoadedDll() { Unload(); }
    LoadedDll(const LoadedDll&) = delete;
    LoadedDll& operator=(const LoadedDll&) = delete;

    bool Loaded() const { return module_ != nullptr; }

    // A class-object request, an object of the class and, when asked, one of its
    // dispatch methods (the type-information lookup); the object is released again.
    ICopyHookW* CreateHook()
    {
        using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
        const auto get =
            reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(module_, "DllGetClassObject")));
        IClassFactory* factory = nullptr;
        if (!get || get(CLSID_KVCopyHookHandler, IID_IClassFactory, reinterpret_cast<void**>(&factory)) != S_OK)
            return nullptr;
        ICopyHookW* hook = nullptr;
        factory->CreateInstance(nullptr, IID_IShellCopyHookW, reinterpret_cast<void**>(&hook));
        factory->Release();
        return hook;
    }

    static HRESULT CallGetTypeInfo(ICopyHookW* hook)
    {
        using GetTypeInfo = HRESULT(STDMETHODCALLTYPE*)(void*, UINT, LCID, ITypeInfo**);
        void** table = *reinterpret_cast<void***>(hook);
        ITypeInfo* info = nullptr;
        const HRESULT hr = reinterpret_cast<GetTypeInfo>(table[5])(hook, 0, 0, &info);
        if (info)
            info->Release();
        return hr;
    }

    HRESULT CanUnloadNow() const
    {
        const auto canUnload =
            reinterpret_cast<HRESULT(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(module_, "DllCanUnloadNow")));
        return canUnload ? canUnload() : E_FAIL;
    }

    // True when the DLL is gone from the process afterwards.
    bool Unload()
    {
        if (module_)
            FreeLibrary(module_);
        module_ = nullptr;
        return GetModuleHandleW(DllPath().c_str()) == nullptr;
    }

private:
    HMODULE module_;
};

// A cycle of the DLL of the static run time alone.
void BaselineCycle()
{
    HMODULE module = LoadLibraryW(BaselinePath().c_str());
    EXPECT_NE(module, nullptr) << GetLastError();
    if (module)
        FreeLibrary(module);
}

// A cycle of TAVOWinHook.dll: it loads its three resource libraries and reads its
// settings, is asked for the class object (the logging set-up and more settings reads),
// creates the copy hook and runs a dispatch method, then is freed. whileLoaded, when
// given, receives what the process holds before the unload; unloaded is cleared when
// the DLL stays loaded.
void ProductCycle(testsupport::ProcessResources* whileLoaded, bool* unloaded)
{
    LoadedDll dll;
    ASSERT_TRUE(dll.Loaded()) << GetLastError();
    ICopyHookW* hook = dll.CreateHook();
    ASSERT_NE(hook, nullptr);
    // ICopyHookW is not in the type library: looked up and not found.
    EXPECT_EQ(LoadedDll::CallGetTypeInfo(hook), TYPE_E_ELEMENTNOTFOUND);
    hook->Release();
    if (whileLoaded)
        *whileLoaded = testsupport::MeasureProcessResources();
    EXPECT_EQ(dll.CanUnloadNow(), S_OK);
    if (!dll.Unload() && unloaded)
        *unloaded = false;
}

// The system libraries that the DLLs import, loaded and kept as the shell keeps them.
std::vector<HMODULE> LoadImports()
{
    std::vector<HMODULE> imports;
    for (const std::wstring& path : {DllPath(), BaselinePath()}) {
        for (HMODULE module : testsupport::LoadImportsOf(path))
            imports.push_back(module);
    }
    return imports;
}

class UnloadCycles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        imports = LoadImports();
        WriteDriveFolders();
    }
    static void TearDownTestSuite()
    {
        for (HMODULE module : imports)
            FreeLibrary(module);
        imports.clear();
    }

    void SetUp() override
    {
        ASSERT_FALSE(imports.empty()) << "cannot read the imports of " << testsupport::Utf8(DllPath());
        settings.reset(new DllUserSettings(L"dll-unload-log"));
        // Read at every load: the folder of the three resource libraries.
        settings->key().SetString(L"InstallDir", OutFolder());
    }
    void TearDown() override { settings.reset(); }

    static std::vector<HMODULE> imports;
    std::unique_ptr<DllUserSettings> settings;
};

std::vector<HMODULE> UnloadCycles::imports;

void Print(const char* what, const testsupport::ResourceGrowth& g, int cycles)
{
    std::printf(
        "%s over %d cycles: views %+ld, registry keys %+ld, handles %+ld (%s); per cycle private bytes "
        "%.1f, heap bytes in use %.1f\n",
        what, cycles, g.views, g.keyHandles, g.handles, testsupport::Utf8(g.handleTypes).c_str(),
        g.privateBytes / cycles, g.heapBytes / cycles);
}

long HandleGrowth(const testsupport::ResourceGrowth& g, const wchar_t* type)
{
    const auto found = g.handlesByType.find(type);
    return found == g.handlesByType.end() ? 0 : found->second;
}

const int WarmUpCycles = 3;
const int Cycles = 20;

TEST_F(UnloadCycles, LeaveNoViewAndNoKeyBeyondTheBaseline)
{
    for (int i = 0; i < WarmUpCycles; ++i)
        BaselineCycle();
    testsupport::ProcessResources before = testsupport::MeasureProcessResources();
    for (int i = 0; i < Cycles; ++i)
        BaselineCycle();
    const testsupport::ResourceGrowth baseline =
        testsupport::GrowthBetween(before, testsupport::MeasureProcessResources());

    bool allUnloaded = true;
    for (int i = 0; i < WarmUpCycles; ++i)
        ProductCycle(nullptr, &allUnloaded);
    before = testsupport::MeasureProcessResources();
    testsupport::ProcessResources whileLoaded;
    ProductCycle(&whileLoaded, &allUnloaded);
    for (int i = 1; i < Cycles; ++i)
        ProductCycle(nullptr, &allUnloaded);
    const testsupport::ResourceGrowth product =
        testsupport::GrowthBetween(before, testsupport::MeasureProcessResources());
    ASSERT_TRUE(allUnloaded) << "the DLL stayed loaded after FreeLibrary";

    // What the test would see leak: the DLL and its three libraries are mapped, and the
    // settings reader holds its keys, while the DLL is loaded.
    EXPECT_GE(whileLoaded.views, before.views + 4);
    EXPECT_GE(whileLoaded.keyHandles, before.keyHandles + 1);

    Print("constants_baseline.dll", baseline, Cycles);
    Print("TAVOWinHook.dll", product, Cycles);
    EXPECT_EQ(product.views, baseline.views);
    EXPECT_EQ(product.keyHandles, baseline.keyHandles);
    // The static thread library keeps a record of the unloading thread (a thread handle
    // and an event) at each unload of the baseline; TAVOWinHook.dll releases it, so its
    // handles grow at most as the baseline's (the log file's among them).
    EXPECT_EQ(HandleGrowth(baseline, L"Thread"), Cycles);
    EXPECT_EQ(HandleGrowth(baseline, L"Event"), Cycles);
    EXPECT_EQ(HandleGrowth(product, L"Thread"), 0);
    EXPECT_EQ(HandleGrowth(product, L"Event"), 0);
    EXPECT_LE(product.handles, baseline.handles);
}

// Each load of a DLL with the static thread library takes a TLS index for it; the
// baseline never gives it back (after about a thousand cycles none is left and the
// library aborts the process), TAVOWinHook.dll frees it at every unload.
TEST_F(UnloadCycles, GiveBackEveryTlsIndex)
{
    bool allUnloaded = true;
    for (int i = 0; i < WarmUpCycles; ++i) {
        BaselineCycle();
        ProductCycle(nullptr, &allUnloaded);
    }
    size_t before = testsupport::FreeTlsIndexCount();
    for (int i = 0; i < Cycles; ++i)
        BaselineCycle();
    const long baselineLost = static_cast<long>(before) - static_cast<long>(testsupport::FreeTlsIndexCount());
    before = testsupport::FreeTlsIndexCount();
    for (int i = 0; i < Cycles; ++i)
        ProductCycle(nullptr, &allUnloaded);
    const long productLost = static_cast<long>(before) - static_cast<long>(testsupport::FreeTlsIndexCount());
    ASSERT_TRUE(allUnloaded) << "the DLL stayed loaded after FreeLibrary";

    std::printf("TLS indexes lost over %d cycles: constants_baseline.dll %ld, TAVOWinHook.dll %ld (%zu free)\n", Cycles,
                baselineLost, productLost, testsupport::FreeTlsIndexCount());
    EXPECT_EQ(baselineLost, Cycles);
    EXPECT_EQ(productLost, 0);
}

// In a process of its own with few TLS indexes left, a DLL runs more load/unload
// cycles than there are free indexes (one warm-up cycle first, for what the process
// takes once).
const size_t FewFreeTlsIndexes = 4;
const int CyclesPastTheFreeIndexes = 3 * FewFreeTlsIndexes;

TEST(DISABLED_Child, TAVOWinHookCyclesPastTheFreeTlsIndexes)
{
    const std::vector<HMODULE> imports = LoadImports();
    ASSERT_FALSE(imports.empty());
    bool allUnloaded = true;
    ProductCycle(nullptr, &allUnloaded);
    const testsupport::TlsIndexesTaken taken(FewFreeTlsIndexes);
    ASSERT_EQ(testsupport::FreeTlsIndexCount(), FewFreeTlsIndexes);
    for (int i = 0; i < CyclesPastTheFreeIndexes; ++i)
        ProductCycle(nullptr, &allUnloaded);
    EXPECT_TRUE(allUnloaded);
    EXPECT_EQ(testsupport::FreeTlsIndexCount(), FewFreeTlsIndexes);
}

TEST(DISABLED_Child, BaselineCyclesPastTheFreeTlsIndexes)
{
    const std::vector<HMODULE> imports = LoadImports();
    ASSERT_FALSE(imports.empty());
    BaselineCycle();
    const testsupport::TlsIndexesTaken taken(FewFreeTlsIndexes);
    ASSERT_EQ(testsupport::FreeTlsIndexCount(), FewFreeTlsIndexes);
    for (int i = 0; i < CyclesPastTheFreeIndexes; ++i)
        BaselineCycle();
}

// The process goes on through TAVOWinHook.dll's cycles; the baseline's load after the
// last free index ends its process with the thread library's abort (exit code 3), as a
// shell process would end after about a thousand cycles.
TEST_F(UnloadCycles, OutlastTheFreeTlsIndexes)
{
    EXPECT_TRUE(
        testsupport::ChildPassed(testsupport::RunTestChild({"DISABLED_Child.TAVOWinHookCyclesPastTheFreeTlsIndexes"})));
    const testsupport::ChildRun baseline =
        testsupport::RunTestChild({"DISABLED_Child.BaselineCyclesPastTheFreeTlsIndexes"});
    EXPECT_EQ(baseline.exitCode, 3u) << baseline.output;
    EXPECT_TRUE(baseline.ran.empty()) << baseline.output;
}

// Each reload starts logging again, reads its settings again (the message-store name
// changes from load to load) and loads its texts again (the common library's failure
// text with the brand library's product name); no log line is lost when a reload falls
// in the same second as the previous load's log file, and every log file keeps a name
// that the clean-up of old logs recognises.
TEST_F(UnloadCycles, EveryReloadStartsAsAFirstLoad)
{
    int cycles = 0;
    int sameSecondReloads = 0;
    time_t previousStart = 0;
    // Five loads at least, and on until two reloads have met the previous load's second
    // (a cycle takes milliseconds).
    while (cycles < 5 || (sameSecondReloads < 2 && cycles < 40)) {
        const std::wstring store = L"Store " + std::to_wstring(cycles);
        settings->key().SetString(L"OverrideMessageStoreName", store);
        LoadedDll dll;
        ASSERT_TRUE(dll.Loaded()) << GetLastError();
        const time_t start = time(nullptr);
        ICopyHookW* hook = dll.CreateHook();
        ASSERT_NE(hook, nullptr);
        // No host serves the pipe: the hand-off fails, is logged, and the shell goes ahead.
        EXPECT_EQ(hook->CopyCallback(nullptr, FO_COPY, 0, L"D:\\Projects", FILE_ATTRIBUTE_DIRECTORY,
                                     L"D:\\Archive\\Projects", FILE_ATTRIBUTE_DIRECTORY),
                  static_cast<UINT>(IDYES));
        hook->Release();
        const time_t end = time(nullptr);
        ASSERT_TRUE(dll.Unload());
        if (cycles > 0 && previousStart == end)
            ++sameSecondReloads;
        previousStart = start;
        ++cycles;
    }
    ASSERT_GE(sameSecondReloads, 1) << "no reload fell in the previous load's second";

    const std::string log = settings->LogText();
    EXPECT_EQ(testsupport::CountOf(log, "Logging initialised for "), static_cast<size_t>(cycles)) << log;
    for (int i = 0; i < cycles; ++i) {
        const std::string line = "CopyCallback err Could not connect to Store " + std::to_string(i) + " (error ";
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    const char brandText[] = "Make sure that Tandrel Telorand is running, then try again. - returning allow";
    EXPECT_EQ(testsupport::CountOf(log, brandText), static_cast<size_t>(cycles));

    const std::wregex oldLogName = OldLogNamePattern(L"TAVOWinHook");
    WIN32_FIND_DATAW data;
    size_t files = 0;
    const std::wstring logs = settings->LogFolder() + L"\\TAVO Logs";
    HANDLE find = FindFirstFileW((logs + L"\\*.log").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    do {
        ++files;
        EXPECT_TRUE(std::regex_match(data.cFileName, oldLogName)) << testsupport::Utf8(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::printf("%d loads, %d of them in the previous load's second, wrote %zu log files\n", cycles, sameSecondReloads,
                files);
}

}  // namespace
