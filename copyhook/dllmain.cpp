// The module object, its object map and the DLL entry function.
#include "TAVOWinHookModule.h"

#include "BrandTable.h"
#include "KVCopyHookHandler.h"
#include "KVSetting.h"
// Only for the copies of the pipe protocol texts that this file holds, built at load;
// nothing here reads them.
#include "PipeMarkers.h"
#include "StringResources.h"
#include "TAVOWinHook_i.h"
#include "resource.h"

#include <comdef.h>

namespace {

ComServer::ObjectMapEntry ObjectMap[] = {
    {&CLSID_KVCopyHookHandler, &CKVCopyHookHandler::UpdateRegistry, &CKVCopyHookHandler::CreateInstance,
     &CKVCopyHookHandler::ObjectMain, nullptr},
};

}  // namespace

// Built before every other global of the DLL, the logging library's included.
CTAVOWinHookModule TheModule __attribute__((init_priority(101)));

CTAVOWinHookModule::CTAVOWinHookModule()
    : ModuleBase(LIBID_TAVOWinHookLib, ObjectMap, sizeof(ObjectMap) / sizeof(ObjectMap[0])) {}

LPCOLESTR CTAVOWinHookModule::GetAppId() {
    static _bstr_t appId(L"{39B9A42E-2BA6-4826-8BC3-9FD030AA2D58}");
    return static_cast<const wchar_t*>(appId);
}

HRESULT CTAVOWinHookModule::UpdateRegistryAppId(BOOL doRegister) {
    const ComServer::Replacement appId[] = {{L"APPID", GetAppId()}};
    return UpdateRegistryFromResource(IDR_TAVOWINHOOK, doRegister, appId, 1);
}

HRESULT CTAVOWinHookModule::AddCommonRGSReplacements(ComServer::IRegistrarBase* registrar) {
    return registrar->AddReplacement(L"APPID", GetAppId());
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;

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
