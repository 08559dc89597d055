// The five exported entry points of the COM server.
#include "TAVOWinHookModule.h"

#include "KVDiag.h"
// Only for the copies of the pipe protocol texts that this file holds, built at load;
// nothing here reads them.
#include "PipeMarkers.h"
#include "Version.h"

#include <comdef.h>
#include <wchar.h>

#include <new>

namespace {

// Registration runs in the system's default locale; the caller's comes back on every
// way out.
class SystemLocaleScope {
public:
    SystemLocaleScope() : saved_(GetThreadLocale()) { SetThreadLocale(LOCALE_SYSTEM_DEFAULT); }
    ~SystemLocaleScope() { SetThreadLocale(saved_); }
    SystemLocaleScope(const SystemLocaleScope&) = delete;
    SystemLocaleScope& operator=(const SystemLocaleScope&) = delete;

private:
    const LCID saved_;
};

// The failure that the exception in flight stands for: registration builds BSTRs and
// strings, whose allocation may fail, and no exception may reach regsvr32 or an installer.
HRESULT RegistrationFailure()
{
    try {
        throw;
    } catch (const _com_error& error) {
        return FAILED(error.Error()) ? error.Error() : E_FAIL;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace

STDAPI DllCanUnloadNow()
{
    return TheModule.DllCanUnloadNow();
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out)
{
    try {
        KVDiag::Initialize(CStdStr<wchar_t>(L"TAVOWinHook"), TAVO_VERSION_TEXT);
    } catch (...) {
        // The class is served without logging rather than letting the exception reach COM.
    }
    return TheModule.DllGetClassObject(clsid, iid, out);
}

STDAPI DllRegisterServer()
try {
    SystemLocaleScope locale;
    HRESULT hr = TheModule.UpdateRegistryAppId(TRUE);
    if (SUCCEEDED(hr))
        hr = TheModule.RegisterServer(true);
    return hr;
} catch (...) {
    return RegistrationFailure();
}

STDAPI DllUnregisterServer()
try {
    SystemLocaleScope locale;
    HRESULT hr = TheModule.UnregisterServer(true);
    if (SUCCEEDED(hr))
        hr = TheModule.UpdateRegistryAppId(FALSE);
    return hr;
} catch (...) {
    return RegistrationFailure();
}

STDAPI DllInstall(BOOL install, LPCWSTR cmdLine)
{
    // "user" over five characters, the terminator included: "users" is not per-user.
    static const wchar_t userSwitch[] = L"user";
    if (cmdLine && _wcsnicmp(cmdLine, userSwitch, 5) == 0)
        ComServer::ModuleBase::SetPerUserRegistration(true);

    if (!install)
        return DllUnregisterServer();
    HRESULT hr = DllRegisterServer();
    if (FAILED(hr))
        DllUnregisterServer();
    return hr;
}
