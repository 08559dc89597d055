// The module's type library: registration per machine or per user, and IDispatch
// for an interface described in it.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>

#include "CriticalSection.h"
#include "HandleHolder.h"

namespace ComServer {

// Registers (or removes) the first type library in the binary at path.
HRESULT RegisterModuleTypeLib(const std::wstring& path, bool perUser);
HRESULT UnregisterModuleTypeLib(const std::wstring& path, bool perUser);

// The type information of one interface of a type library: loaded on first use
// from the registered library, else from the module's own file, then kept.
class TypeInfoHolder {
public:
    // A holder kept until ReleaseAll.
    static TypeInfoHolder* Make(const IID& iid, const GUID& libid, WORD major, WORD minor);
    // Deletes every holder that Make made, when the module is unloaded from a process
    // that goes on. At process exit nothing is called: the automation library may be gone.
    static void ReleaseAll();

    TypeInfoHolder(const IID& iid, const GUID& libid, WORD major, WORD minor);
    ~TypeInfoHolder();
    TypeInfoHolder(const TypeInfoHolder&) = delete;
    TypeInfoHolder& operator=(const TypeInfoHolder&) = delete;

    HRESULT GetTypeInfoCount(UINT* count);
    HRESULT GetTypeInfo(UINT index, ITypeInfo** info);
    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids);
    HRESULT Invoke(void* object, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                   UINT* argumentError);

private:
    // The type information with a reference of the caller's.
    HRESULT Load(ComHolder<ITypeInfo>& info);

    const IID iid_;
    const GUID libid_;
    const WORD major_;
    const WORD minor_;
    CriticalSection lock_;
    ComHolder<ITypeInfo> info_;
    TypeInfoHolder* next_ = nullptr;  // the holders made by Make
};

// IDispatch of Base (an interface derived from IUnknown or IDispatch) from the
// type information of *iid in the type library *libid.
template <class Base, const IID* iid, const GUID* libid, WORD major = 1, WORD minor = 0>
class DispatchImpl : public Base {
public:
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) { return Holder().GetTypeInfoCount(count); }
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info)
    {
        return Holder().GetTypeInfo(index, info);
    }
    virtual HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
    {
        return Holder().GetIDsOfNames(names, count, ids);
    }
    virtual HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                             EXCEPINFO* exception, UINT* argumentError)
    {
        return Holder().Invoke(static_cast<Base*>(this), id, flags, params, result, exception, argumentError);
    }

private:
    static TypeInfoHolder& Holder()
    {
        // Kept until the module is unloaded (TypeInfoHolder::ReleaseAll).
        static TypeInfoHolder* holder = TypeInfoHolder::Make(*iid, *libid, major, minor);
        return *holder;
    }
};

}  // namespace ComServer
