// Registration scripts read from a module's resources: the registrar's RunResource and
// the module's UpdateRegistryFromResource on this program's REGISTRY 1, against the
// registry of the test prefix. Failed Windows calls are forced through the program's
// own imports.
#include <gtest/gtest.h>

#include "ComModule.h"
#include "FunctionRedirect.h"
#include "Registrar.h"
#include "TestRegistry.h"

#include <optional>
#include <string>

using ComServer::ModuleBase;
using ComServer::Registrar;

namespace {

// REGISTRY 1 writes the module path here (ForceRemove: unregistration deletes it).
const UINT kScriptId = 1;
const wchar_t kScriptKey[] = L"Software\\TAVOResourceScriptTest";

std::optional<std::wstring> ScriptValue()
{
    wchar_t buffer[1024];
    DWORD bytes = sizeof(buffer);
    if (RegGetValueW(HKEY_CURRENT_USER, kScriptKey, nullptr, RRF_RT_REG_SZ, nullptr, buffer, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buffer);
}

bool ScriptKeyExists()
{
    return testsupport::RegistryKeyExists(HKEY_CURRENT_USER, kScriptKey);
}

// The forced failures: the call fails and leaves this last error.
DWORD forcedLastError = ERROR_SUCCESS;

LPVOID WINAPI FailingLockResource(HGLOBAL)
{
    SetLastError(forcedLastError);
    return nullptr;
}

DWORD WINAPI FailingGetModuleFileNameW(HMODULE, LPWSTR, DWORD)
{
    SetLastError(forcedLastError);
    return 0;
}

const struct {
    DWORD lastError;
    HRESULT result;
} kFailures[] = {
    {ERROR_SUCCESS, E_FAIL},  // a call that failed without saying why is still a failure
    {ERROR_NOT_ENOUGH_MEMORY, HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY)},
};

class ResourceScripts : public ::testing::Test {
protected:
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kScriptKey); }
};

TEST_F(ResourceScripts, RegistrarRunsTheResourceAndAResourceThatCannotBeLockedFails)
{
    const HMODULE self = GetModuleHandleW(nullptr);
    {
        Registrar registrar(false);
        ASSERT_EQ(registrar.AddReplacement(L"MODULE", L"m"), S_OK);
        ASSERT_EQ(registrar.RunResource(self, kScriptId, true), S_OK);
        EXPECT_EQ(ScriptValue().value_or(L"missing"), L"m");
        ASSERT_EQ(registrar.RunResource(self, kScriptId, false), S_OK);
        EXPECT_FALSE(ScriptKeyExists());
    }
    for (const auto& c : kFailures) {
        SCOPED_TRACE(c.lastError);
        forcedLastError = c.lastError;
        Registrar registrar(false);
        ASSERT_EQ(registrar.AddReplacement(L"MODULE", L"m"), S_OK);
        HRESULT hr = S_OK;
        {
            const testsupport::ImportRedirection failing("LockResource", reinterpret_cast<void*>(FailingLockResource));
            ASSERT_NE(failing.Original(), nullptr);
            hr = registrar.RunResource(self, kScriptId, true);
        }
        EXPECT_EQ(hr, c.result);
        EXPECT_FALSE(ScriptKeyExists());
    }
}

TEST_F(ResourceScripts, ModuleRegistersItsPathAndAPathThatCannotBeReadFails)
{
    ModuleBase module(GUID_NULL, nullptr, 0);
    const std::wstring path = ModuleBase::ModulePath();
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(module.UpdateRegistryFromResource(kScriptId, TRUE), S_OK);
    EXPECT_EQ(ScriptValue().value_or(L"missing"), path);
    ASSERT_EQ(module.UpdateRegistryFromResource(kScriptId, FALSE), S_OK);
    EXPECT_FALSE(ScriptKeyExists());

    for (const auto& c : kFailures) {
        SCOPED_TRACE(c.lastError);
        forcedLastError = c.lastError;
        HRESULT hr = S_OK;
        {
            const testsupport::ImportRedirection failing("GetModuleFileNameW",
                                                         reinterpret_cast<void*>(FailingGetModuleFileNameW));
            ASSERT_NE(failing.Original(), nullptr);
            hr = module.UpdateRegistryFromResource(kScriptId, TRUE);
        }
        EXPECT_EQ(hr, c.result);
        EXPECT_FALSE(ScriptKeyExists());
    }
}

}  // namespace
