// The COM module of TAVOWinHook.dll: one global instance, built when the DLL loads.
#pragma once

#include "ComModule.h"
#include "Registrar.h"

class CTAVOWinHookModule : public ComServer::ModuleBase {
public:
    CTAVOWinHookModule();

    // The AppID as braced GUID text.
    static LPCOLESTR GetAppId();
    // Runs the AppID script with the replacement "APPID".
    HRESULT UpdateRegistryAppId(BOOL doRegister);

    HRESULT AddCommonRGSReplacements(ComServer::IRegistrarBase* registrar) override;
};

extern CTAVOWinHookModule TheModule;
