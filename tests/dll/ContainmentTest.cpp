// The real TAVOWinHook.dll under what must not end or stall the process that loaded it:
// brand texts and settings that hold format directives, no fiber-local slot left,
// allocations that fail once the host has answered, registration without memory for a
// BSTR. Each case runs in a process of its own (a child run of this program, which loads
// the DLL once); the faults come through the functions the DLL binds to, pointed at this
// program's before the DLL loads.
#include <gtest/gtest.h>

#include "TestChildProcess.h"
#include "DllTestSupport.h"
#include "FunctionRedirect.h"
#include "SyncHostTestSupport.h"
#include "TestSupport.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlguid.h>

#include <functional>

#include "TAVOWinHook_i.h"

using namespace dlltest;

namespace {

std::string Forty(const std::string& part)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += part;
    return text;
}

// ---- Child side ----

ICopyHookW* CreateHook(const Exports& dll)
{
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
UINT CopyBetweenDriveFolders(ICopyHookW* hook)
{
    for (const wchar_t* folder : {L"D:\\Source", L"D:\\Target"}) {
        CreateDirectoryW(folder, nullptr);
        testsupport::WriteFileBytes(std::wstring(folder) + L"\\.tandrel-drive-folder-id", "id");
    }
    return hook->CopyCallback(nullptr, FO_COPY, 0, L"D:\\Source", FILE_ATTRIBUTE_DIRECTORY, L"D:\\Target\\Source",
                              FILE_ATTRIBUTE_DIRECTORY);
}

// The DLL's malloc: after a pipe read on the armed thread (the host's answer) the DLL's
// allocations are counted, and the one numbered failAt (from 1; 0: none) fails.
namespace faults {
using MallocFunction = void*(__cdecl*)(size_t);
using ReadFileFunction = BOOL(WINAPI*)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
MallocFunction originalMalloc = nullptr;
ReadFileFunction originalReadFile = nullptr;
DWORD armedThread = 0;
bool counting = false;
unsigned long counted = 0;
unsigned long failAt = 0;
bool failed = false;

void* __cdecl Malloc(size_t size)
{
    if (counting && GetCurrentThreadId() == armedThread && ++counted == failAt) {
        failed = true;
        return nullptr;
    }
    return originalMalloc(size);
}

BOOL WINAPI ReadFileThenCount(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped)
{
    const BOOL result = originalReadFile(file, buffer, size, read, overlapped);
    // The marker files are read with ReadFile too: only the pipe's read is the answer.
    if (armedThread == GetCurrentThreadId() && GetFileType(file) == FILE_TYPE_PIPE) {
        counting = true;
        counted = 0;
    }
    return result;
}

void Arm(unsigned long allocation)
{
    failAt = allocation;
    failed = false;
    counting = false;
    armedThread = GetCurrentThreadId();
}

void Disarm()
{
    armedThread = 0;
    counting = false;
}
}  // namespace faults

// The DLL's SysAllocString: fails while failBstrs is set.
using SysAllocStringFunction = BSTR(WINAPI*)(const OLECHAR*);
SysAllocStringFunction originalSysAllocString = nullptr;
bool failBstrs = false;

BSTR WINAPI SysAllocStringOrFail(const OLECHAR* text)
{
    return failBstrs ? nullptr : originalSysAllocString(text);
}

}  // namespace

TEST(DISABLED_Child, HostileTexts)
{
    const Exports dll = LoadExports();
    ASSERT_NE(dll.module, nullptr);
    ICopyHookW* hook = CreateHook(dll);
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(CopyBetweenDriveFolders(hook), static_cast<UINT>(IDYES));  // no host runs
    hook->Release();
}

TEST(DISABLED_Child, NoFiberLocalSlot)
{
    while (FlsAlloc(nullptr) != FLS_OUT_OF_INDEXES) {}
    const Exports dll = LoadExports();
    ASSERT_NE(dll.module, nullptr);
    ICopyHookW* hook = CreateHook(dll);  // the set-up's banner holds the host path, wide text
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(CopyBetweenDriveFolders(hook), static_cast<UINT>(IDYES));  // the marker's text needs it too
    hook->Release();
}

TEST(DISABLED_Child, AllocationFailuresAfterTheAnswer)
{
    faults::originalMalloc = reinterpret_cast<faults::MallocFunction>(testsupport::RedirectExport(
        GetModuleHandleW(L"msvcrt.dll"), "malloc", reinterpret_cast<void*>(faults::Malloc)));
    faults::originalReadFile = reinterpret_cast<faults::ReadFileFunction>(testsupport::RedirectExport(
        GetModuleHandleW(L"kernel32.dll"), "ReadFile", reinterpret_cast<void*>(faults::ReadFileThenCount)));
    ASSERT_TRUE(faults::originalMalloc && faults::originalReadFile);
    const Exports dll = LoadExports();
    ASSERT_NE(dll.module, nullptr);
    ICopyHookW* hook = CreateHook(dll);
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(CopyBetweenDriveFolders(hook), static_cast<UINT>(IDYES));  // first use: the pipe name and the like

    // How many allocations follow the answer, none failing; then each of them fails in turn.
    faults::Arm(0);
    EXPECT_EQ(CopyBetweenDriveFolders(hook), static_cast<UINT>(IDYES));
    faults::Disarm();
    const unsigned long count = faults::counted;
    ASSERT_GT(count, 0u);
    for (unsigned long allocation = 1; allocation <= count; ++allocation) {
        faults::Arm(allocation);
        const UINT answer = CopyBetweenDriveFolders(hook);
        faults::Disarm();
        EXPECT_EQ(answer, static_cast<UINT>(IDYES)) << "allocation " << allocation << " of " << count;
        EXPECT_TRUE(faults::failed) << "allocation " << allocation << " of " << count << " was not made";
    }
    hook->Release();
}

TEST(DISABLED_Child, RegistrationWithoutBstrs)
{
    originalSysAllocString = reinterpret_cast<SysAllocStringFunction>(testsupport::RedirectExport(
        GetModuleHandleW(L"oleaut32.dll"), "SysAllocString", reinterpret_cast<void*>(SysAllocStringOrFail)));
    ASSERT_NE(originalSysAllocString, nullptr);
    const Exports dll = LoadExports();
    ASSERT_NE(dll.module, nullptr);

    // Per-user registration last: DllInstall with "user" keeps the process per user.
    const struct {
        const char* name;
        std::function<HRESULT()> call;
    } calls[] = {
        {"DllRegisterServer", [&] { return dll.registerServer(); }},
        {"DllUnregisterServer", [&] { return dll.unregisterServer(); }},
        {"DllInstall(FALSE, null)", [&] { return dll.install(FALSE, nullptr); }},
        {"DllInstall(TRUE, \"user\")", [&] { return dll.install(TRUE, L"user"); }},
    };
    const LCID callersLocale = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);
    failBstrs = true;
    for (const auto& call : calls) {
        SCOPED_TRACE(call.name);
        ASSERT_TRUE(SetThreadLocale(callersLocale));
        EXPECT_EQ(call.call(), E_OUTOFMEMORY);
        EXPECT_EQ(GetThreadLocale(), callersLocale);
    }
    failBstrs = false;
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        EXPECT_FALSE(KeyExists(root, std::wstring(kClasses) + kHookKey));
    }

    // With BSTRs again the same process registers: the failures were the seam's alone.
    EXPECT_EQ(dll.registerServer(), S_OK);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, std::wstring(kClasses) + kHookKey));
    EXPECT_EQ(dll.unregisterServer(), S_OK);
}

// ---- Parent side ----

// A brand library and "OverrideMessageStoreName" whose texts are format directives, and a
// host text that holds their placeholders: the error line shows them as they stand.
TEST(Containment, BrandTextsAndSettingsPrintAsTheyStand)
{
    DllUserSettings settings(L"dll-containment-texts");
    const std::wstring libraries = testsupport::MakeTempFolder(L"hostile-libraries");
    ASSERT_TRUE(CopyFileW((OutFolder() + L"fixtures\\fixture-formats.dll").c_str(),
                          (libraries + L"\\TAVOCommonResources32.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW((OutFolder() + L"fixtures\\fixture-hostile-brand.dll").c_str(),
                          (libraries + L"\\TAVOBrandResources32.dll").c_str(), FALSE));
    const std::string store = Forty("%s");
    settings.key().SetString(L"InstallDir", libraries + L"\\");
    settings.key().SetString(L"OverrideMessageStoreName", std::wstring(store.begin(), store.end()));

    EXPECT_TRUE(testsupport::ChildPassed(testsupport::RunTestChild({"DISABLED_Child.HostileTexts"})));
    const std::string log = settings.LogText();
    EXPECT_NE(log.find("] CopyCallback err Could not connect to " + store +
                       " (error 2). Is 100% Drive%n%n%n%n running? "
                       "Store: " +
                       store + ". - returning allow\r\n"),
              std::string::npos)
        << log;
    testsupport::RemoveTree(libraries);
}

// No fiber-local slot for the thread's UTF-8 converter: wide text goes into the log in
// its fallback form, and the copy goes ahead.
TEST(Containment, NoFiberLocalSlotLogsTheFallbackForm)
{
    DllUserSettings settings(L"dll-containment-fls");
    settings.key().SetString(L"InstallDir", OutFolder());
    EXPECT_TRUE(testsupport::ChildPassed(testsupport::RunTestChild({"DISABLED_Child.NoFiberLocalSlot"})));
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

// Every allocation that the DLL makes after the host's failure answer fails once in
// turn, the logging's among them: each copy still gets IDYES. The host is this process's,
// so that it ends whatever becomes of the child.
TEST(Containment, AllocationFailuresAfterTheHostsAnswerAnswerYes)
{
    DllUserSettings settings(L"dll-containment-memory");
    settings.key().SetString(L"InstallDir", OutFolder());
    testsupport::SyncHostProcess host(L"--answer FAILURE.refused");
    ASSERT_TRUE(host.Started());
    EXPECT_TRUE(
        testsupport::ChildPassed(testsupport::RunTestChild({"DISABLED_Child.AllocationFailuresAfterTheAnswer"})));
    host.Stop();
    EXPECT_GE(host.Requests().size(), 3u);
    EXPECT_GE(testsupport::CountOf(settings.LogText(), "] CopyCallback err FAILURE.refused - returning allow\r\n"), 2u);
}

// Registration whose BSTRs cannot be made: DllRegisterServer, DllUnregisterServer and
// DllInstall answer E_OUTOFMEMORY, write nothing and give the caller's locale back.
TEST(Containment, RegistrationWithoutMemoryAnswersAnHresult)
{
    DllUserSettings settings(L"dll-containment-registration");
    RegistrationGuard registration;
    EXPECT_TRUE(testsupport::ChildPassed(testsupport::RunTestChild({"DISABLED_Child.RegistrationWithoutBstrs"})));
}
