// Objects of a COM class and the class factory that makes them.
//
// A class derives from ObjectRoot (its reference count), CoClass<T, clsid> (its
// creation) and its interfaces, and declares
//     HRESULT InternalQueryInterface(REFIID iid, void** out);
// It is then created as ComObject<T> (alone) or AggObject<T> (inside an outer
// object), both of which hold a module lock while they live.
#pragma once

#include "ComModule.h"

#include <new>

namespace ComServer {

// Plain, unlocked reference count: the objects live in one apartment.
class ObjectRoot {
protected:
    ULONG InternalAddRef() { return ++refCount_; }
    ULONG InternalRelease() { return --refCount_; }

private:
    ULONG refCount_ = 0;
};

// The QueryInterface of a class with one interface: answers it and IUnknown.
template <class Interface, class T>
HRESULT QueryInterfaceAs(T* self, REFIID answered, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!InlineIsEqualGUID(iid, answered) && !InlineIsEqualGUID(iid, IID_IUnknown))
        return E_NOINTERFACE;
    Interface* itf = static_cast<Interface*>(self);
    itf->AddRef();
    *out = itf;
    return S_OK;
}

// A class object on its own: IUnknown is its own.
template <class T>
class ComObject final : public T {
public:
    ComObject() { ModuleBase::LockCurrent(); }
    virtual ~ComObject() { ModuleBase::UnlockCurrent(); }

    STDMETHOD_(ULONG, AddRef)() override { return this->InternalAddRef(); }
    STDMETHOD_(ULONG, Release)() override
    {
        ULONG count = this->InternalRelease();
        if (count == 0)
            delete this;
        return count;
    }
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override { return this->InternalQueryInterface(iid, out); }
};

// The class inside an aggregate: its IUnknown methods are the outer object's.
template <class T>
class ContainedObject final : public T {
public:
    explicit ContainedObject(IUnknown* outer) : outer_(outer) {}

    STDMETHOD_(ULONG, AddRef)() override { return outer_->AddRef(); }
    STDMETHOD_(ULONG, Release)() override { return outer_->Release(); }
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override { return outer_->QueryInterface(iid, out); }

private:
    IUnknown* const outer_;
};

// An aggregated object: this IUnknown is the inner, non-delegating one.
template <class T>
class AggObject final : public IUnknown {
public:
    explicit AggObject(IUnknown* outer) : contained_(outer) { ModuleBase::LockCurrent(); }
    virtual ~AggObject() { ModuleBase::UnlockCurrent(); }

    STDMETHOD_(ULONG, AddRef)() override { return ++refCount_; }
    STDMETHOD_(ULONG, Release)() override
    {
        ULONG count = --refCount_;
        if (count == 0)
            delete this;
        return count;
    }
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (InlineIsEqualGUID(iid, IID_IUnknown)) {
            AddRef();
            *out = static_cast<IUnknown*>(this);
            return S_OK;
        }
        return contained_.InternalQueryInterface(iid, out);
    }

private:
    ULONG refCount_ = 0;
    ContainedObject<T> contained_;
};

// Creation of a class's objects, alone or aggregated; the object map points at
// CreateInstance. ObjectMain is the class's start-up and shut-down notification.
template <class T, const CLSID* classId>
class CoClass {
public:
    static const CLSID& GetObjectCLSID() { return *classId; }
    static void WINAPI ObjectMain(bool /*starting*/) {}

    static HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID iid, void** out)
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        IUnknown* object = outer ? static_cast<IUnknown*>(new (std::nothrow) AggObject<T>(outer))
                                 : static_cast<IUnknown*>(new (std::nothrow) ComObject<T>());
        if (!object)
            return E_OUTOFMEMORY;
        object->AddRef();
        HRESULT hr = object->QueryInterface(iid, out);
        object->Release();
        return hr;
    }
};

// The class factory of one object-map entry. The module caches one reference;
// only the references beyond that one lock the module.
class ClassFactory final : public IClassFactory {
public:
    using CreateFunction = HRESULT(WINAPI*)(IUnknown* outer, REFIID iid, void** out);
    explicit ClassFactory(CreateFunction create) : create_(create) {}

    STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    STDMETHOD(CreateInstance)(IUnknown* outer, REFIID iid, void** out) override;
    STDMETHOD(LockServer)(BOOL lock) override;

private:
    ~ClassFactory() = default;
    const CreateFunction create_;
    volatile LONG refCount_ = 0;
};

}  // namespace ComServer
