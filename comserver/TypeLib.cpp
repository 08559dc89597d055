#include "TypeLib.h"

#include "ComModule.h"

// Exported by the automation library but not declared in the compiler's headers.
extern "C" {
HRESULT WINAPI RegisterTypeLibForUser(ITypeLib* typeLib, OLECHAR* fullPath, OLECHAR* helpDir);
HRESULT WINAPI UnRegisterTypeLibForUser(REFGUID libid, WORD majorVersion, WORD minorVersion, LCID lcid,
                                        SYSKIND syskind);
}

namespace ComServer {

namespace {

HRESULT LoadModuleTypeLib(const std::wstring& path, ITypeLib** typeLib) {
    *typeLib = nullptr;
    if (path.empty()) return E_UNEXPECTED;
    return LoadTypeLibEx(path.c_str(), REGKIND_NONE, typeLib);
}

}  // namespace

HRESULT RegisterModuleTypeLib(const std::wstring& path, bool perUser) {
    ITypeLib* typeLib = nullptr;
    HRESULT hr = LoadModuleTypeLib(path, &typeLib);
    if (FAILED(hr)) return hr;
    std::wstring fullPath = path;
    hr = perUser ? RegisterTypeLibForUser(typeLib, &fullPath[0], nullptr)
                 : RegisterTypeLib(typeLib, &fullPath[0], nullptr);
    typeLib->Release();
    return hr;
}

HRESULT UnregisterModuleTypeLib(const std::wstring& path, bool perUser) {
    ITypeLib* typeLib = nullptr;
    HRESULT hr = LoadModuleTypeLib(path, &typeLib);
    if (FAILED(hr)) return hr;
    TLIBATTR* attributes = nullptr;
    hr = typeLib->GetLibAttr(&attributes);
    if (SUCCEEDED(hr)) {
        const TLIBATTR a = *attributes;
        typeLib->ReleaseTLibAttr(attributes);
        hr = perUser ? UnRegisterTypeLibForUser(a.guid, a.wMajorVerNum, a.wMinorVerNum, a.lcid, a.syskind)
                     : UnRegisterTypeLib(a.guid, a.wMajorVerNum, a.wMinorVerNum, a.lcid, a.syskind);
    }
    typeLib->Release();
    return hr;
}

namespace {

TypeInfoHolder* volatile madeHolders = nullptr;

}  // namespace

TypeInfoHolder* TypeInfoHolder::Make(const IID& iid, const GUID& libid, WORD major, WORD minor) {
    TypeInfoHolder* holder = new TypeInfoHolder(iid, libid, major, minor);
    // Holders of several interfaces may be made at once on different threads.
    do {
        holder->m_next = madeHolders;
    } while (InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&madeHolders), holder,
                                               holder->m_next) != holder->m_next);
    return holder;
}

void TypeInfoHolder::ReleaseAll() {
    TypeInfoHolder* holder = static_cast<TypeInfoHolder*>(
        InterlockedExchangePointer(reinterpret_cast<void* volatile*>(&madeHolders), nullptr));
    while (holder) {
        TypeInfoHolder* next = holder->m_next;
        delete holder;
        holder = next;
    }
}

TypeInfoHolder::TypeInfoHolder(const IID& iid, const GUID& libid, WORD major, WORD minor)
    : m_iid(iid), m_libid(libid), m_major(major), m_minor(minor) {
    InitializeCriticalSection(&m_lock);
}

TypeInfoHolder::~TypeInfoHolder() {
    if (m_info) m_info->Release();
    DeleteCriticalSection(&m_lock);
}

HRESULT TypeInfoHolder::Load(ITypeInfo** info) {
    *info = nullptr;
    EnterCriticalSection(&m_lock);
    HRESULT hr = S_OK;
    if (!m_info) {
        ITypeLib* typeLib = nullptr;
        hr = LoadRegTypeLib(m_libid, m_major, m_minor, LOCALE_NEUTRAL, &typeLib);
        if (FAILED(hr)) hr = LoadModuleTypeLib(ModuleBase::ModulePath(), &typeLib);
        if (SUCCEEDED(hr)) {
            hr = typeLib->GetTypeInfoOfGuid(m_iid, &m_info);
            typeLib->Release();
        }
    }
    if (m_info) {
        m_info->AddRef();
        *info = m_info;
    }
    LeaveCriticalSection(&m_lock);
    return hr;
}

HRESULT TypeInfoHolder::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT TypeInfoHolder::GetTypeInfo(UINT index, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    return Load(info);
}

HRESULT TypeInfoHolder::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) {
    ITypeInfo* info = nullptr;
    HRESULT hr = Load(&info);
    if (FAILED(hr)) return hr;
    hr = info->GetIDsOfNames(names, count, ids);
    info->Release();
    return hr;
}

HRESULT TypeInfoHolder::Invoke(void* object, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, UINT* argumentError) {
    ITypeInfo* info = nullptr;
    HRESULT hr = Load(&info);
    if (FAILED(hr)) return hr;
    hr = info->Invoke(object, id, flags, params, result, exception, argumentError);
    info->Release();
    return hr;
}

}  // namespace ComServer
