// The module object of an in-process COM server: the lock count, the object map
// with its class factories, and registration of the map's classes and the type
// library, per machine or (after SetPerUserRegistration) per user.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <cstddef>
#include <string>

#include "CriticalSection.h"

namespace ComServer {

class IRegistrarBase;

// One class that the module serves. The map lives in the module's own source file.
struct ObjectMapEntry {
    const CLSID* clsid;
    HRESULT(WINAPI* updateRegistry)(BOOL doRegister);
    HRESULT(WINAPI* createInstance)(IUnknown* outer, REFIID iid, void** out);
    void(WINAPI* objectMain)(bool starting);
    IClassFactory* cachedFactory;  // made on the first request, kept for the process
};

// A replacement of the registrar, e.g. {L"APPID", L"{...}"}.
struct Replacement {
    const wchar_t* key;
    const wchar_t* item;
};

class ModuleBase {
public:
    ModuleBase(const GUID& libid, ObjectMapEntry* map, size_t mapSize);
    virtual ~ModuleBase();
    ModuleBase(const ModuleBase&) = delete;
    ModuleBase& operator=(const ModuleBase&) = delete;

    virtual LONG Lock();
    virtual LONG Unlock();
    virtual LONG GetLockCount();
    // Called by the registrar before it runs any script of this module.
    virtual HRESULT AddCommonRGSReplacements(IRegistrarBase* registrar);

    // The module object of this binary (the one constructed last), or null once
    // it is destroyed; the two helpers lock it while it exists.
    static ModuleBase* Current();
    static void LockCurrent();
    static void UnlockCurrent();

    // The construction failed (the module lock could not be made).
    bool InitFailed() const { return lock_.Failed(); }

    // S_FALSE while objects or server locks live, else S_OK.
    HRESULT DllCanUnloadNow();
    // Class-object lookup over the object map; the factory is cached under the lock.
    HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out);

    // Each map entry's registry scripts, then (when asked) the type library.
    HRESULT RegisterServer(bool registerTypeLib);
    HRESULT UnregisterServer(bool unregisterTypeLib);

    // Runs the module's REGISTRY resource id with "MODULE" and the common
    // replacements, plus the extra ones given.
    HRESULT UpdateRegistryFromResource(UINT resourceId, BOOL doRegister, const Replacement* extra = nullptr,
                                       size_t extraCount = 0);

    // Per-user mode: HKCR scripts go to HKCU\Software\Classes and the type library
    // is registered for the current user. Process-wide; never switched back here.
    static void SetPerUserRegistration(bool perUser);
    static bool PerUserRegistration();

    // The binary that holds this code (the DLL), and its full path.
    static HMODULE ModuleHandle();
    static std::wstring ModulePath();

    const GUID& LibId() const { return libid_; }

private:
    const GUID libid_;
    ObjectMapEntry* const map_;
    const size_t mapSize_;
    volatile LONG lockCount_ = 0;
    // With a spin count, so that a failure to make it can be seen.
    CriticalSection lock_{0};
};

}  // namespace ComServer
