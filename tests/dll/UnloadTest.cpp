// Load and unload cycles of the real DLL, as COM frees an in-process server whose
// DllCanUnloadNow answers S_OK and loads it again at the next request: what each cycle
// leaves in the process, against a DLL of the static run time alone, and that every
// reload starts as a first load does.
#include <gtest/gtest.h>

#include "DllTestSupport.h"
#include "KVDiag.h"
#include "ProcessResources.h"
#include "TestSupport.h"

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

std::wstring BaselinePath() { return OutFolder() + L"constants_baseline.dll"; }

// The DLL loaded for one cycle; Unload frees it as COM does.
class LoadedDll {
public:
    LoadedDll() : m_module(LoadLibraryW(DllPath().c_str())) {}
    ~LoadedDll() { Unload(); }
    LoadedDll(const LoadedDll&) = delete;
    LoadedDll& operator=(const LoadedDll&) = delete;

    bool Loaded() const { return m_module != nullptr; }

    // A class-object request, an object of the class and, when asked, one of its
    // dispatch methods (the type-information lookup); the object is released again.
    ICopyHookW* CreateHook() {
        using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
        const auto get = reinterpret_cast<GetClassObject>(
            reinterpret_cast<void*>(GetProcAddress(m_module, "DllGetClassObject")));
        IClassFactory* factory = nullptr;
        if (!get || get(CLSID_KVCopyHookHandler, IID_IClassFactory, reinterpret_cast<void**>(&factory)) != S_OK)
            return nullptr;
        ICopyHookW* hook = nullptr;
        factory->CreateInstance(nullptr, IID_IShellCopyHookW, reinterpret_cast<void**>(&hook));
        factory->Release();
        return hook;
    }

    static HRESULT CallGetTypeInfo(ICopyHookW* hook) {
        using GetTypeInfo = HRESULT(STDMETHODCALLTYPE*)(void*, UINT, LCID, ITypeInfo**);
        void** table = *reinterpret_cast<void***>(hook);
        ITypeInfo* info = nullptr;
        const HRESULT hr = reinterpret_cast<GetTypeInfo>(table[5])(hook, 0, 0, &info);
        if (info) info->Release();
        return hr;
    }

    HRESULT CanUnloadNow() const {
        const auto canUnload = reinterpret_cast<HRESULT(WINAPI*)()>(
            reinterpret_cast<void*>(GetProcAddress(m_module, "DllCanUnloadNow")));
        return canUnload ? canUnload() : E_FAIL;
    }

    // True when the DLL is gone from the process afterwards.
    bool Unload() {
        if (m_module) FreeLibrary(m_module);
        m_module = nullptr;
        return GetModuleHandleW(DllPath().c_str()) == nullptr;
    }

private:
    HMODULE m_module;
};

class UnloadCycles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The shell keeps the system libraries that the DLL imports loaded all the time.
        for (const std::wstring& path : {DllPath(), BaselinePath()}) {
            for (HMODULE module : testsupport::LoadImportsOf(path)) imports.push_back(module);
        }
        WriteDriveFolders();
    }
    static void TearDownTestSuite() {
        for (HMODULE module : imports) FreeLibrary(module);
        imports.clear();
    }

    void SetUp() override {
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

void Print(const char* what, const testsupport::ResourceGrowth& g, int cycles) {
    std::printf("%s over %d cycles: views %+ld, registry keys %+ld, handles %+ld (%s); per cycle private bytes "
                "%.1f, heap bytes in use %.1f\n",
                what, cycles, g.views, g.keyHandles, g.handles, testsupport::Utf8(g.handleTypes).c_str(),
                g.privateBytes / cycles, g.heapBytes / cycles);
}

const int WarmUpCycles = 3;
const int Cycles = 20;

// Every cycle loads the DLL, which loads its three resource libraries and reads its
// settings, asks it for the class object (the logging set-up and more settings reads),
// creates the copy hook and runs a dispatch method, then frees the DLL.
TEST_F(UnloadCycles, LeaveNoViewAndNoKeyBeyondTheBaseline) {
    auto baselineCycle = [] {
        HMODULE module = LoadLibraryW(BaselinePath().c_str());
        EXPECT_NE(module, nullptr) << GetLastError();
        if (module) FreeLibrary(module);
    };
    for (int i = 0; i < WarmUpCycles; ++i) baselineCycle();
    testsupport::ProcessResources before = testsupport::MeasureProcessResources();
    for (int i = 0; i < Cycles; ++i) baselineCycle();
    const testsupport::ResourceGrowth baseline =
        testsupport::GrowthBetween(before, testsupport::MeasureProcessResources());

    bool allUnloaded = true;
    auto productCycle = [&](testsupport::ProcessResources* whileLoaded) {
        LoadedDll dll;
        ASSERT_TRUE(dll.Loaded()) << GetLastError();
        ICopyHookW* hook = dll.CreateHook();
        ASSERT_NE(hook, nullptr);
        // ICopyHookW is not in the type library: looked up and not found.
        EXPECT_EQ(LoadedDll::CallGetTypeInfo(hook), TYPE_E_ELEMENTNOTFOUND);
        hook->Release();
        if (whileLoaded) *whileLoaded = testsupport::MeasureProcessResources();
        EXPECT_EQ(dll.CanUnloadNow(), S_OK);
        allUnloaded = dll.Unload() && allUnloaded;
    };
    for (int i = 0; i < WarmUpCycles; ++i) productCycle(nullptr);
    before = testsupport::MeasureProcessResources();
    testsupport::ProcessResources whileLoaded;
    productCycle(&whileLoaded);
    for (int i = 1; i < Cycles; ++i) productCycle(nullptr);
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
    // The log file's handle among them: what glog and the thread library keep per load
    // is the baseline's too.
    EXPECT_EQ(product.handles, baseline.handles);
}

// Each reload starts logging again, reads its settings again (the message-store name
// changes from load to load) and loads its texts again (the common library's failure
// text with the brand library's product name); no log line is lost when a reload falls
// in the same second as the previous load's log file, and every log file keeps a name
// that the clean-up of old logs recognises.
TEST_F(UnloadCycles, EveryReloadStartsAsAFirstLoad) {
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
        if (cycles > 0 && previousStart == end) ++sameSecondReloads;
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
    std::printf("%d loads, %d of them in the previous load's second, wrote %zu log files\n", cycles,
                sameSecondReloads, files);
}

}  // namespace
