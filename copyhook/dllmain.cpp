// The module object, its object map and the DLL entry function.
#include "TAVOWinHookModule.h"

#include "BrandTable.h"
#include "KVCopyHookHandler.h"
#include "KVDiag.h"
#include "KVSetting.h"
// Only for the copies of the pipe protocol texts that this file holds, built at load;
// nothing here reads them.
#include "PipeMarkers.h"
#include "StringResources.h"
#include "TAVOWinHook_i.h"
#include "resource.h"

#include <comdef.h>

// The C++ run time's own call that frees its emergency exception buffer, which it
// allocates at every load and frees nowhere else.
namespace __gnu_cxx {
void __freeres() noexcept;
}

namespace {

ComServer::ObjectMapEntry ObjectMap[] = {
    {&CLSID_KVCopyHookHandler, &CKVCopyHookHandler::UpdateRegistry, &CKVCopyHookHandler::CreateInstance,
     &CKVCopyHookHandler::ObjectMain, nullptr},
};

// What the module acquired in its life, released when it is freed from a process that
// goes on (COM unloads it whenever DllCanUnloadNow allows and loads it again later):
// the log file, the type information, the settings reader with its keys, the three
// resource libraries and the run time's exception buffer. The next load starts as the
// first one did. The thread library's TLS index and the unloading thread's record go
// after every destructor (ThreadLibraryRelease.cpp).
void ReleaseForUnload()
{
    KVDiag::Shutdown();
    ComServer::TypeInfoHolder::ReleaseAll();
    KVSetting::DestroyInstance();
    FreeResourceModules();
    __gnu_cxx::__freeres();
}

}  // namespace

// Built before every other global of the DLL, the logging library's included.
CTAVOWinHookModule TheModule __attribute__((init_priority(101)));

CTAVOWinHookModule::CTAVOWinHookModule()
    : ModuleBase(LIBID_TAVOWinHookLib, ObjectMap, sizeof(ObjectMap) / sizeof(ObjectMap[0]))
{
}

LPCOLESTR CTAVOWinHookModule::GetAppId()
{
    static _bstr_t appId(L"{39B9A42E-2BA6-4826-8BC3-9FD030AA2D58}");
    return static_cast<const wchar_t*>(appId);
}

HRESULT CTAVOWinHookModule::UpdateRegistryAppId(BOOL doRegister)
{
    const ComServer::Replacement appId[] = {{L"APPID", GetAppId()}};
    return UpdateRegistryFromResource(IDR_TAVOWINHOOK, doRegister, appId, 1);
}

HRESULT CTAVOWinHookModule::AddCommonRGSReplacements(ComServer::IRegistrarBase* registrar)
{
    return registrar->AddReplacement(L"APPID", GetAppId());
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    // At process exit (reserved set) nothing: other threads may have stopped mid-call.
    if (reason == DLL_PROCESS_DETACH && !reserved)
        ReleaseForUnload();
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;

    // The libraries are located while ModuleInstance still holds its start value.
    HMODULE brand = LoadBrandResources(CStdStr<wchar_t>());
    HMODULE common = LoadUsersCommonResources(CStdStr<wchar_t>());
    HMODULE language = nullptr;
    try {
        language = LoadLanguageDll(CStdStr<wchar_t>(L"TAVOWinHook"));
    } catch (...) {
        // No exception may leave the loader's call: the language library stays absent.
    }

    ModuleInstance() = instance;
    BrandResourceModule = brand;
    LanguageResourceModule = language;
    CommonResourceModule = common;
    StringHook() = ReplaceBrandPlaceholders;

    return TheModule.InitFailed() ? FALSE : TRUE;
}
