// The five exported entry points of the COM server.
#include "TAVOWinHookModule.h"

#include "KVDiag.h"
// Only for the copies of the pipe protocol texts that this file holds, built at load;
// nothing here reads them.
#include "PipeMarkers.h"
#include "Version.h"

#include <wchar.h>

STDAPI DllCanUnloadNow() {
    return TheModule.DllCanUnloadNow();
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out) {
    try {
        KVDiag::Initialize(CStdStr<wchar_t>(L"TAVOWinHook"), TAVO_VERSION_TEXT);
    } catch (...) {
        // The class is served without logging rather than letting the exception reach COM.
    }
    return TheModule.DllGetClassObject(clsid, iid, out);
}

STDAPI DllRegisterServer() {
    const LCID savedLocale = GetThreadLocale();
    SetThreadLocale(LOCALE_SYSTEM_DEFAULT);
    HRESULT hr = TheModule.UpdateRegistryAppId(TRUE);
    if (SUCCEEDED(hr)) hr = TheModule.RegisterServer(true);
    SetThreadLocale(savedLocale);
    return hr;
}

STDAPI DllUnregisterServer() {
    const LCID savedLocale = GetThreadLocale();
    SetThreadLocale(LOCALE_SYSTEM_DEFAULT);
    HRESULT hr = TheModule.UnregisterServer(true);
    if (SUCCEEDED(hr)) hr = TheModule.UpdateRegistryAppId(FALSE);
    SetThreadLocale(savedLocale);
    return hr;
}

STDAPI DllInstall(BOOL install, LPCWSTR cmdLine) {
    // "user" over five characters, the terminator included: "users" is not per-user.
    static const wchar_t userSwitch[] = L"user";
    if (cmdLine && _wcsnicmp(cmdLine, userSwitch, 5) == 0) ComServer::ModuleBase::SetPerUserRegistration(true);

    if (!install) return DllUnregisterServer();
    HRESULT hr = DllRegisterServer();
    if (FAILED(hr)) DllUnregisterServer();
    return hr;
}
