// Registration of the real DLL: regsvr32 and DllInstall per machine and per user,
// against the registry of the test prefix, and the automation library's functions
// that register the type library, whose exports the test points at recording
// functions before the DLL binds to them.
#include <gtest/gtest.h>

#include "DllTestSupport.h"
#include "FunctionRedirect.h"
#include "SyncHostTestSupport.h"
#include "TestChildProcess.h"
#include "TestSupport.h"

#include <oaidl.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace dlltest;

namespace {

// The type-library registration functions that the DLL called in this process, by name.
std::vector<std::string> typeLibCalls;

using RegisterFunction = HRESULT(WINAPI*)(ITypeLib*, OLECHAR*, OLECHAR*);
using UnregisterFunction = HRESULT(WINAPI*)(REFGUID, WORD, WORD, LCID, SYSKIND);
RegisterFunction originalRegister;
RegisterFunction originalRegisterForUser;
UnregisterFunction originalUnregister;
UnregisterFunction originalUnregisterForUser;

HRESULT WINAPI RecordingRegisterTypeLib(ITypeLib* typeLib, OLECHAR* path, OLECHAR* helpDir)
{
    typeLibCalls.push_back("RegisterTypeLib");
    return originalRegister(typeLib, path, helpDir);
}

HRESULT WINAPI RecordingRegisterTypeLibForUser(ITypeLib* typeLib, OLECHAR* path, OLECHAR* helpDir)
{
    typeLibCalls.push_back("RegisterTypeLibForUser");
    return originalRegisterForUser(typeLib, path, helpDir);
}

HRESULT WINAPI RecordingUnRegisterTypeLib(REFGUID libid, WORD major, WORD minor, LCID lcid, SYSKIND syskind)
{
    typeLibCalls.push_back("UnRegisterTypeLib");
    return originalUnregister(libid, major, minor, lcid, syskind);
}

HRESULT WINAPI RecordingUnRegisterTypeLibForUser(REFGUID libid, WORD major, WORD minor, LCID lcid, SYSKIND syskind)
{
    typeLibCalls.push_back("UnRegisterTypeLibForUser");
    return originalUnregisterForUser(libid, major, minor, lcid, syskind);
}

// Points the four exports at the recording functions before any test loads the DLL.
class TypeLibCallsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_EQ(GetModuleHandleW(DllPath().c_str()), nullptr) << "the DLL is bound already";
        const HMODULE automation = LoadLibraryW(L"oleaut32.dll");
        ASSERT_NE(automation, nullptr);
        const struct {
            const char* name;
            void* replacement;
            void** original;
        } redirections[] = {
            {"RegisterTypeLib", reinterpret_cast<void*>(RecordingRegisterTypeLib),
             reinterpret_cast<void**>(&originalRegister)},
            {"RegisterTypeLibForUser", reinterpret_cast<void*>(RecordingRegisterTypeLibForUser),
             reinterpret_cast<void**>(&originalRegisterForUser)},
            {"UnRegisterTypeLib", reinterpret_cast<void*>(RecordingUnRegisterTypeLib),
             reinterpret_cast<void**>(&originalUnregister)},
            {"UnRegisterTypeLibForUser", reinterpret_cast<void*>(RecordingUnRegisterTypeLibForUser),
             reinterpret_cast<void**>(&originalUnregisterForUser)},
        };
        for (const auto& r : redirections) {
            *r.original = testsupport::RedirectExport(automation, r.name, r.replacement);
            ASSERT_NE(*r.original, nullptr) << r.name;
        }
    }
};
::testing::Environment* const typeLibCallsEnvironment =
    ::testing::AddGlobalTestEnvironment(new TypeLibCallsEnvironment);

const wchar_t kInstallLineVariable[] = L"TAVO_TEST_INSTALL_LINE";
const wchar_t kUninstallLineVariable[] = L"TAVO_TEST_UNINSTALL_LINE";
const wchar_t kExpectedCallsVariable[] = L"TAVO_TEST_TYPELIB_CALLS";

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

std::wstring Lower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), towlower);
    return text;
}

std::wstring ClassKey()
{
    return std::wstring(L"CLSID\\") + kClassId;
}
std::wstring TypeLibKey()
{
    return std::wstring(L"TypeLib\\") + kLibId;
}

struct ScriptValue {
    std::wstring path;  // under the classes root
    std::wstring name;  // empty: the default value
    std::wstring value;
};

std::vector<ScriptValue> ClassScriptValues()
{
    const std::wstring clsid = ClassKey();
    return {
        {kHookKey, L"", kClassId},
        {L"TAVO.DriveCopyHookHandler.1", L"", L"KVCopyHookHandler Class"},
        {L"TAVO.DriveCopyHookHandler.1\\CLSID", L"", kClassId},
        {L"TAVO.DriveCopyHookHandler", L"", L"KVCopyHookHandler Class"},
        {L"TAVO.DriveCopyHookHandler\\CurVer", L"", L"TAVO.DriveCopyHookHandler.1"},
        {clsid, L"", L"KVCopyHookHandler Class"},
        {clsid + L"\\ProgID", L"", L"TAVO.DriveCopyHookHandler.1"},
        {clsid + L"\\VersionIndependentProgID", L"", L"TAVO.DriveCopyHookHandler"},
        {clsid + L"\\InprocServer32", L"", DllPath()},
        {clsid + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
        {clsid + L"\\TypeLib", L"", kLibId},
        {clsid + L"\\Version", L"", L"1.0"},
    };
}

// The keys that the class script makes and unregistration removes.
std::vector<std::wstring> ScriptKeys()
{
    return {kHookKey, L"TAVO.DriveCopyHookHandler.1", L"TAVO.DriveCopyHookHandler", ClassKey()};
}

void ExpectClassScript(HKEY root, const std::wstring& classes)
{
    for (const ScriptValue& expected : ClassScriptValues()) {
        const auto value = ReadString(root, classes + expected.path, expected.name);
        ASSERT_TRUE(value.has_value()) << "missing: " << classes + expected.path << " [" << expected.name << "]";
        EXPECT_EQ(Lower(*value), Lower(expected.value)) << expected.path << " [" << expected.name << "]";
    }
    EXPECT_TRUE(KeyExists(root, classes + ClassKey() + L"\\Programmable"));
    EXPECT_FALSE(ReadString(root, classes + ClassKey() + L"\\Programmable").has_value());
}

void ExpectNoClassScript(HKEY root, const std::wstring& classes)
{
    for (const std::wstring& key : ScriptKeys())
        EXPECT_FALSE(KeyExists(root, classes + key)) << classes + key;
}

// Where Wine put the type library: HKCR is the machine's classes in Wine.
bool TypeLibRegistered()
{
    return ReadString(HKEY_LOCAL_MACHINE, kClasses + TypeLibKey() + L"\\1.0\\0\\win32").has_value() ||
           ReadString(HKEY_CURRENT_USER, kClasses + TypeLibKey() + L"\\1.0\\0\\win32").has_value();
}

class Registration : public ::testing::Test {
protected:
    testsupport::UserSettingsKeyGuard settings;  // the DLL's settings reader makes the key
    RegistrationGuard guard;
};

TEST_F(Registration, Regsvr32WritesTheScriptAndTheTypeLibraryAndUnregistersThem)
{
    ASSERT_EQ(Regsvr32(L""), 0u);
    ExpectClassScript(HKEY_CLASSES_ROOT, L"");
    const auto typeLibPath = ReadString(HKEY_CLASSES_ROOT, TypeLibKey() + L"\\1.0\\0\\win32");
    ASSERT_TRUE(typeLibPath.has_value());
    EXPECT_EQ(Lower(*typeLibPath), Lower(DllPath()));

    // A second registration is clean: the ForceRemove keys are written afresh.
    const std::wstring stale[] = {ClassKey() + L"\\Stale", std::wstring(kHookKey) + L"\\Stale"};
    for (const std::wstring& key : stale)
        ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, L"x", 4), ERROR_SUCCESS);
    ASSERT_EQ(Regsvr32(L""), 0u);
    ExpectClassScript(HKEY_CLASSES_ROOT, L"");
    for (const std::wstring& key : stale)
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, key)) << key;

    ASSERT_EQ(Regsvr32(L"/u"), 0u);
    ExpectNoClassScript(HKEY_CLASSES_ROOT, L"");
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, TypeLibKey()));
    for (const wchar_t* kept : {L"Directory", L"Directory\\shellex", L"Directory\\shellex\\CopyHookHandlers", L"CLSID"})
        EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, kept)) << kept;
}

TEST_F(Registration, UnregistrationKeepsAPlainKeyThatHoldsSomeoneElsesKey)
{
    ASSERT_EQ(Regsvr32(L""), 0u);
    const std::wstring foreign = L"TAVO.DriveCopyHookHandler\\SomeoneElse";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, foreign.c_str(), nullptr, REG_SZ, L"x", 4), ERROR_SUCCESS);
    ASSERT_EQ(Regsvr32(L"/u"), 0u);
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, foreign));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, L"TAVO.DriveCopyHookHandler\\CurVer"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ClassKey()));
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"TAVO.DriveCopyHookHandler");
}

// regsvr32 /n /i:<line> calls only DllInstall(TRUE, line); /u /n /i:<line> DllInstall(FALSE, line).
struct InstallCase {
    const wchar_t* installLine;
    const wchar_t* uninstallLine;
    bool perUser;
};

TEST_F(Registration, DllInstallRegistersPerUserOnlyForTheLineUser)
{
    const InstallCase cases[] = {
        {L"USER", L"user", true}, {L"User", L"USER", true},  {L"users", L"users", false},
        {L"use", L"", false},     {L"", L"anything", false},
    };
    for (const InstallCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "install line \"" << c.installLine << "\", uninstall line \""
                                        << c.uninstallLine << "\"");
        ASSERT_EQ(Regsvr32(std::wstring(L"/n /i:") + c.installLine), 0u);
        const HKEY written = c.perUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
        const HKEY untouched = c.perUser ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        ExpectClassScript(written, kClasses);
        ExpectNoClassScript(untouched, kClasses);
        EXPECT_TRUE(TypeLibRegistered());

        // Uninstalling unregisters whatever the line; "user" selects the user's keys.
        ASSERT_EQ(Regsvr32(std::wstring(L"/u /n /i:") + c.uninstallLine), 0u);
        ExpectNoClassScript(HKEY_CURRENT_USER, kClasses);
        ExpectNoClassScript(HKEY_LOCAL_MACHINE, kClasses);
        EXPECT_FALSE(TypeLibRegistered());

        // The same lines in a process of its own (the per-user choice lasts for the
        // process) call the per-user or the machine registration functions. Where Wine
        // puts a per-user type library is its own choice: it may be the machine.
        const std::vector<std::string> calls =
            c.perUser ? std::vector<std::string>{"RegisterTypeLibForUser", "UnRegisterTypeLibForUser"}
                      : std::vector<std::string>{"RegisterTypeLib", "UnRegisterTypeLib"};
        const std::string expected = Joined(calls);
        EXPECT_TRUE(testsupport::ChildPassed(
            testsupport::RunTestChild({"DISABLED_TypeLibCalls.InstallThenUninstall"},
                                      {{kInstallLineVariable, c.installLine},
                                       {kUninstallLineVariable, c.uninstallLine},
                                       {kExpectedCallsVariable, std::wstring(expected.begin(), expected.end())}})));
    }
}

// Run only by the test above: DllInstall with the install line, then with the uninstall
// line, loaded into this process.
TEST(DISABLED_TypeLibCalls, InstallThenUninstall)
{
    const Exports dll = LoadExports();
    ASSERT_TRUE(dll.install);
    typeLibCalls.clear();
    ASSERT_EQ(dll.install(TRUE, testsupport::EnvironmentValue(kInstallLineVariable).c_str()), S_OK);
    ASSERT_EQ(dll.install(FALSE, testsupport::EnvironmentValue(kUninstallLineVariable).c_str()), S_OK);
    EXPECT_EQ(Joined(typeLibCalls), testsupport::Utf8(testsupport::EnvironmentValue(kExpectedCallsVariable)));
}

TEST_F(Registration, DllInstallWithoutALineRegistersForTheMachine)
{
    const Exports dll = LoadExports();
    ASSERT_TRUE(dll.install);
    typeLibCalls.clear();
    ASSERT_EQ(dll.install(TRUE, nullptr), S_OK);
    EXPECT_EQ(Joined(typeLibCalls), "RegisterTypeLib");
    ExpectClassScript(HKEY_LOCAL_MACHINE, kClasses);
    ExpectNoClassScript(HKEY_CURRENT_USER, kClasses);
    typeLibCalls.clear();
    ASSERT_EQ(dll.install(FALSE, nullptr), S_OK);
    EXPECT_EQ(Joined(typeLibCalls), "UnRegisterTypeLib");
    ExpectNoClassScript(HKEY_LOCAL_MACHINE, kClasses);
    EXPECT_FALSE(TypeLibRegistered());
}

// A key that cannot take a lasting sub-key (a volatile one) makes the class script
// fail half-way: DllInstall undoes what was written, DllRegisterServer alone does not.
TEST_F(Registration, AFailedInstallIsUndone)
{
    const Exports dll = LoadExports();
    ASSERT_TRUE(dll.install && dll.registerServer && dll.unregisterServer);
    struct Case {
        const char* call;
        bool undone;
    } cases[] = {{"DllInstall", true}, {"DllRegisterServer", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        HKEY volatileKey = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L"TAVO.DriveCopyHookHandler", 0, nullptr, REG_OPTION_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &volatileKey, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(volatileKey);

        const HRESULT hr = c.undone ? dll.install(TRUE, nullptr) : dll.registerServer();
        EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_CHILD_MUST_BE_VOLATILE));
        // The keys the script wrote before the failing one.
        EXPECT_EQ(KeyExists(HKEY_CLASSES_ROOT, kHookKey), !c.undone);
        EXPECT_EQ(KeyExists(HKEY_CLASSES_ROOT, L"TAVO.DriveCopyHookHandler.1"), !c.undone);
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ClassKey()));

        dll.unregisterServer();
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"TAVO.DriveCopyHookHandler");
        ExpectNoClassScript(HKEY_CLASSES_ROOT, L"");
    }
}

}  // namespace
