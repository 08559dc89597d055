#include "ComModule.h"

#include "ClassFactory.h"
#include "Registrar.h"
#include "TypeLib.h"
#include "Win32Error.h"

#include <new>
#include <vector>

namespace ComServer {

namespace {

ModuleBase* currentModule = nullptr;
volatile LONG perUserRegistration = 0;

}  // namespace

ModuleBase::ModuleBase(const GUID& libid, ObjectMapEntry* map, size_t mapSize)
    : libid_(libid), map_(map), mapSize_(mapSize)
{
    currentModule = this;
    for (size_t i = 0; i < mapSize_; ++i) {
        if (map_[i].objectMain)
            map_[i].objectMain(true);
    }
}

ModuleBase::~ModuleBase()
{
    for (size_t i = 0; i < mapSize_; ++i) {
        if (map_[i].cachedFactory) {
            map_[i].cachedFactory->Release();
            map_[i].cachedFactory = nullptr;
        }
        if (map_[i].objectMain)
            map_[i].objectMain(false);
    }
    if (currentModule == this)
        currentModule = nullptr;
}

LONG ModuleBase::Lock()
{
    return InterlockedIncrement(&lockCount_);
}
LONG ModuleBase::Unlock()
{
    return InterlockedDecrement(&lockCount_);
}
LONG ModuleBase::GetLockCount()
{
    return lockCount_;
}
HRESULT ModuleBase::AddCommonRGSReplacements(IRegistrarBase*)
{
    return S_OK;
}

ModuleBase* ModuleBase::Current()
{
    return currentModule;
}

void ModuleBase::LockCurrent()
{
    if (currentModule)
        currentModule->Lock();
}

void ModuleBase::UnlockCurrent()
{
    if (currentModule)
        currentModule->Unlock();
}

HRESULT ModuleBase::DllCanUnloadNow()
{
    return GetLockCount() == 0 ? S_OK : S_FALSE;
}

HRESULT ModuleBase::DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (InitFailed())
        return E_UNEXPECTED;
    for (size_t i = 0; i < mapSize_; ++i) {
        ObjectMapEntry& entry = map_[i];
        if (!InlineIsEqualGUID(clsid, *entry.clsid))
            continue;
        IClassFactory* factory = nullptr;
        {
            CriticalSectionLock guard(lock_);
            if (!entry.cachedFactory) {
                ClassFactory* made = new (std::nothrow) ClassFactory(entry.createInstance);
                if (!made)
                    return E_OUTOFMEMORY;
                made->AddRef();  // the cache's reference, which does not lock the module
                entry.cachedFactory = made;
            }
            factory = entry.cachedFactory;
            factory->AddRef();
        }
        HRESULT hr = factory->QueryInterface(iid, out);
        factory->Release();
        return hr;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ModuleBase::RegisterServer(bool registerTypeLib)
try {
    for (size_t i = 0; i < mapSize_; ++i)
        RETURN_IF_FAILED(map_[i].updateRegistry(TRUE));
    if (registerTypeLib)
        return RegisterModuleTypeLib(ModulePath(), PerUserRegistration());
    return S_OK;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

HRESULT ModuleBase::UnregisterServer(bool unregisterTypeLib)
try {
    for (size_t i = 0; i < mapSize_; ++i)
        RETURN_IF_FAILED(map_[i].updateRegistry(FALSE));
    if (unregisterTypeLib)
        return UnregisterModuleTypeLib(ModulePath(), PerUserRegistration());
    return S_OK;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

HRESULT ModuleBase::UpdateRegistryFromResource(UINT resourceId, BOOL doRegister, const Replacement* extra,
                                               size_t extraCount)
try {
    Registrar registrar(PerUserRegistration());
    const std::wstring path = ModulePath();
    RETURN_LAST_ERROR_IF(path.empty());
    RETURN_IF_FAILED(registrar.AddReplacement(L"MODULE", path.c_str()));
    RETURN_IF_FAILED(AddCommonRGSReplacements(&registrar));
    for (size_t i = 0; i < extraCount; ++i)
        RETURN_IF_FAILED(registrar.AddReplacement(extra[i].key, extra[i].item));
    return registrar.RunResource(ModuleHandle(), resourceId, doRegister != FALSE);
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

void ModuleBase::SetPerUserRegistration(bool perUser)
{
    InterlockedExchange(&perUserRegistration, perUser ? 1 : 0);
}

bool ModuleBase::PerUserRegistration()
{
    return perUserRegistration != 0;
}

HMODULE ModuleBase::ModuleHandle()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&currentModule), &module);
    return module;
}

std::wstring ModuleBase::ModulePath()
{
    // The path may be longer than MAX_PATH: grow the buffer until it fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD length = GetModuleFileNameW(ModuleHandle(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return std::wstring();
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        if (buffer.size() >= 32768)
            return std::wstring();
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace ComServer
