#include "TypeLib.h"

#include "ComModule.h"
#include "HandleHolder.h"

// Exported by the automation library but not declared in the compiler's headers.
extern "C" {
HRESULT WINAPI RegisterTypeLibForUser(ITypeLib* typeLib, OLECHAR* fullPath, OLECHAR* helpDir);
HRESULT WINAPI UnRegisterTypeLibForUser(REFGUID libid, WORD majorVersion, WORD minorVersion, LCID lcid,
                                        SYSKIND syskind);
}

namespace ComServer {

namespace {

HRESULT LoadModuleTypeLib(const std::wstring& path, ComHolder<ITypeLib>& typeLib)
{
    if (path.empty())
        return E_UNEXPECTED;
    return LoadTypeLibEx(path.c_str(), REGKIND_NONE, typeLib.put());
}

}  // namespace

HRESULT RegisterModuleTypeLib(const std::wstring& path, bool perUser)
{
    ComHolder<ITypeLib> typeLib;
    HRESULT hr = LoadModuleTypeLib(path, typeLib);
    if (FAILED(hr))
        return hr;
    std::wstring fullPath = path;
    return perUser ? RegisterTypeLibForUser(typeLib.get(), &fullPath[0], nullptr)
                   : RegisterTypeLib(typeLib.get(), &fullPath[0], nullptr);
}

HRESULT UnregisterModuleTypeLib(const std::wstring& path, bool perUser)
{
    ComHolder<ITypeLib> typeLib;
    HRESULT hr = LoadModuleTypeLib(path, typeLib);
    if (FAILED(hr))
        return hr;
    TLIBATTR* attributes = nullptr;
    hr = typeLib.get()->GetLibAttr(&attributes);
    if (FAILED(hr))
        return hr;
    const TLIBATTR a = *attributes;
    typeLib.get()->ReleaseTLibAttr(attributes);
    return perUser ? UnRegisterTypeLibForUser(a.guid, a.wMajorVerNum, a.wMinorVerNum, a.lcid, a.syskind)
                   : UnRegisterTypeLib(a.guid, a.wMajorVerNum, a.wMinorVerNum, a.lcid, a.syskind);
}

namespace {

TypeInfoHolder* volatile madeHolders = nullptr;

}  // namespace

TypeInfoHolder* TypeInfoHolder::Make(const IID& iid, const GUID& libid, WORD major, WORD minor)
{
    TypeInfoHolder* holder = new TypeInfoHolder(iid, libid, major, minor);
    // Holders of several interfaces may be made at once on different threads.
    do {
        holder->next_ = madeHolders;
    } while (InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&madeHolders), holder,
                                               holder->next_) != holder->next_);
    return holder;
}

void TypeInfoHolder::ReleaseAll()
{
    TypeInfoHolder* holder = static_cast<TypeInfoHolder*>(
        InterlockedExchangePointer(reinterpret_cast<void* volatile*>(&madeHolders), nullptr));
    while (holder) {
        TypeInfoHolder* next = holder->next_;
        delete holder;
        holder = next;
    }
}

TypeInfoHolder::TypeInfoHolder(const IID& iid, const GUID& libid, WORD major, WORD minor)
    : iid_(iid), libid_(libid), major_(major), minor_(minor)
{
}

TypeInfoHolder::~TypeInfoHolder() = default;

HRESULT TypeInfoHolder::Load(ComHolder<ITypeInfo>& info)
{
    CriticalSectionLock guard(lock_);
    HRESULT hr = S_OK;
    if (!info_) {
        ComHolder<ITypeLib> typeLib;
        hr = LoadRegTypeLib(libid_, major_, minor_, LOCALE_NEUTRAL, typeLib.put());
        if (FAILED(hr))
            hr = LoadModuleTypeLib(ModuleBase::ModulePath(), typeLib);
        if (SUCCEEDED(hr))
            hr = typeLib.get()->GetTypeInfoOfGuid(iid_, info_.put());
    }
    if (info_) {
        info_.get()->AddRef();
        info.reset(info_.get());
    }
    return hr;
}

HRESULT TypeInfoHolder::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT TypeInfoHolder::GetTypeInfo(UINT index, ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (index != 0)
        return DISP_E_BADINDEX;
    ComHolder<ITypeInfo> held;
    HRESULT hr = Load(held);
    *info = held.release();
    return hr;
}

HRESULT TypeInfoHolder::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids)
{
    ComHolder<ITypeInfo> info;
    HRESULT hr = Load(info);
    if (FAILED(hr))
        return hr;
    return info.get()->GetIDsOfNames(names, count, ids);
}

HRESULT TypeInfoHolder::Invoke(void* object, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, UINT* argumentError)
{
    ComHolder<ITypeInfo> info;
    HRESULT hr = Load(info);
    if (FAILED(hr))
        return hr;
    return info.get()->Invoke(object, id, flags, params, result, exception, argumentError);
}

}  // namespace ComServer
