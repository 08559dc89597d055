// The real TAVOWinHook.dll under what must not end or stall the process that loaded it:
// brand texts and settings that hold format directives, no fiber-local slot left. Each
// case runs in a process of its own (a child run of this program, which loads the DLL
// once).
#include <gtest/gtest.h>

#include "ChildTestRun.h"
#include "DllTestSupport.h"
#include "SyncHostTestSupport.h"
#include "TestSupport.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlguid.h>

#include "TAVOWinHook_i.h"

using namespace dlltest;

namespace {

std::string Forty(const std::string& part) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += part;
    return text;
}

// ---- Child side ----

ICopyHookW* CreateHook(const Exports& dll) {
    IClassFactory* factory = nullptr;
    ICopyHookW* hook = nullptr;
    if (dll.getClassObject &&
        SUCCEEDED(dll.getClassObject(CLSID_KVCopyHookHandler, IID_IClassFactory, reinterpret_cast<void**>(&factory)))) {
        factory->CreateInstance(nullptr, IID_IShellCopyHookW, reinterpret_cast<void**>(&hook));
        factory->Release();
    }
    return hook;
}

// A copy between two drive folders: handed to the host when it can be.
UINT CopyBetweenDriveFolders(ICopyHookW* hook) {
    for (const wchar_t* folder : {L"D:\\Source", L"D:\\Target"}) {
        CreateDirectoryW(folder, nullptr);
        testsupport::WriteFileBytes(std::wstring(folder) + L"\\.tandrel-drive-folder-id", "id");
    }
    return hook->CopyCallback(nullptr, FO_COPY, 0, L"D:\\Source", FILE_ATTRIBUTE_DIRECTORY, L"D:\\Target\\Source",
                              FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

TEST(DISABLED_Child, HostileTexts) {
    const Exports dll = LoadExports();
    ASSERT_NE(dll.module, nullptr);
    ICopyHookW* hook = CreateHook(dll);
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(CopyBetweenDriveFolders(hook), static_cast<UINT>(IDYES));  // no host runs
    hook->Release();
}

TEST(DISABLED_Child, NoFiberLocalSlot) {
    while (FlsAlloc(nullptr) != FLS_OUT_OF_INDEXES) {
    }
    const Exports dll = LoadExports();
    ASSERT_NE(dll.module, nullptr);
    ICopyHookW* hook = CreateHook(dll);  // the set-up's banner holds the host path, wide text
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(CopyBetweenDriveFolders(hook), static_cast<UINT>(IDYES));  // the marker's text needs it too
    hook->Release();
}

// ---- Parent side ----

// A brand library and "OverrideMessageStoreName" whose texts are format directives, and a
// host text that holds their placeholders: the error line shows them as they stand.
TEST(Containment, BrandTextsAndSettingsPrintAsTheyStand) {
    DllUserSettings settings(L"dll-containment-texts");
    const std::wstring libraries = testsupport::MakeTempFolder(L"hostile-libraries");
    ASSERT_TRUE(CopyFileW((OutFolder() + L"fixtures\\fixture-formats.dll").c_str(),
                          (libraries + L"\\TAVOCommonResources32.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW((OutFolder() + L"fixtures\\fixture-hostile-brand.dll").c_str(),
                          (libraries + L"\\TAVOBrandResources32.dll").c_str(), FALSE));
    const std::string store = Forty("%s");
    settings.key().SetString(L"InstallDir", libraries + L"\\");
    settings.key().SetString(L"OverrideMessageStoreName", std::wstring(store.begin(), store.end()));

    const testsupport::ChildTestRun run = testsupport::RunChildTest("HostileTexts");
    EXPECT_TRUE(run.passed) << run.output;
    const std::string log = settings.LogText();
    EXPECT_NE(log.find("] CopyCallback err Could not connect to " + store + " (error 2). Is 100% Drive%n%n%n%n running? "
                       "Store: " + store + ". - returning allow\r\n"),
              std::string::npos)
        << log;
    testsupport::RemoveTree(libraries);
}

// No fiber-local slot for the thread's UTF-8 converter: wide text goes into the log in
// its fallback form, and the copy goes ahead.
TEST(Containment, NoFiberLocalSlotLogsTheFallbackForm) {
    DllUserSettings settings(L"dll-containment-fls");
    settings.key().SetString(L"InstallDir", OutFolder());
    const testsupport::ChildTestRun run = testsupport::RunChildTest("NoFiberLocalSlot");
    EXPECT_TRUE(run.passed) << run.output;
    std::wstring host = testsupport::ExecutablePath();
    CharLowerW(&host[0]);
    const std::string log = settings.LogText();
    EXPECT_NE(log.find("] Logging initialised for utf8_log_failed: " + testsupport::Utf8(host) + ", Version: "),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("] CKVCopyHookHandler::copyCallbackInner: Caught std::exception at interface - "
                       "ThreadUtf8Converter: no fiber-local slot\r\n"),
              std::string::npos)
        << log;
}
