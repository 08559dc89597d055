#include "ClassFactory.h"

namespace ComServer {

STDMETHODIMP ClassFactory::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!InlineIsEqualGUID(iid, IID_IUnknown) && !InlineIsEqualGUID(iid, IID_IClassFactory))
        return E_NOINTERFACE;
    AddRef();
    *out = static_cast<IClassFactory*>(this);
    return S_OK;
}

STDMETHODIMP_(ULONG) ClassFactory::AddRef()
{
    LONG count = InterlockedIncrement(&refCount_);
    if (count == 2)
        ModuleBase::LockCurrent();
    return static_cast<ULONG>(count);
}

STDMETHODIMP_(ULONG) ClassFactory::Release()
{
    LONG count = InterlockedDecrement(&refCount_);
    if (count == 1)
        ModuleBase::UnlockCurrent();
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

STDMETHODIMP ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // An outer object may only ask for the inner IUnknown.
    if (outer && !InlineIsEqualGUID(iid, IID_IUnknown))
        return CLASS_E_NOAGGREGATION;
    return create_(outer, iid, out);
}

STDMETHODIMP ClassFactory::LockServer(BOOL lock)
{
    if (lock)
        ModuleBase::LockCurrent();
    else
        ModuleBase::UnlockCurrent();
    return S_OK;
}

}  // namespace ComServer
