// The shell's copy hook for folders: folder copies between drive folders and deletes
// of drive folders go to the sync host (IDNO: the shell skips them); everything else
// goes ahead (IDYES).
#pragma once

#include <windows.h>
#include <shlobj.h>

#include "CStdStr.h"
#include "ClassFactory.h"
#include "TAVOWinHook_i.h"
#include "TypeLib.h"
#include "resource.h"

// The module's one COM class. Made by the class factory as ComObject<CKVCopyHookHandler>
// (or aggregated); an object made any other way counts references but is never deleted
// by Release.
class CKVCopyHookHandler
    : public ComServer::ObjectRoot,
      public ComServer::CoClass<CKVCopyHookHandler, &CLSID_KVCopyHookHandler>,
      public ComServer::DispatchImpl<ICopyHookW, &IID_IShellCopyHookW, &LIBID_TAVOWinHookLib, 1, 0> {
public:
    // The class script (REGISTRY resource), run at registration.
    static HRESULT WINAPI UpdateRegistry(BOOL doRegister)
    {
        return ComServer::ModuleBase::Current()->UpdateRegistryFromResource(IDR_KVCOPYHOOKHANDLER, doRegister);
    }

    // QueryInterface answers the copy hook and IUnknown only.
    HRESULT InternalQueryInterface(REFIID iid, void** out)
    {
        return ComServer::QueryInterfaceAs<ICopyHookW>(this, IID_IShellCopyHookW, iid, out);
    }
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override { return InternalQueryInterface(iid, out); }
    STDMETHOD_(ULONG, AddRef)() override { return InternalAddRef(); }
    STDMETHOD_(ULONG, Release)() override { return InternalRelease(); }

    // The ICopyHookW call: the window, the flags and the attributes are not used.
    UINT STDMETHODCALLTYPE CopyCallback(HWND hwnd, UINT wFunc, UINT wFlags, LPCWSTR srcFile, DWORD srcAttribs,
                                        LPCWSTR destFile, DWORD destAttribs);

    // The decision; either path may be null. Never throws.
    UINT copyCallbackInner(UINT wFunc, LPCWSTR srcFile, LPCWSTR destFile);
};

// The text of path before its last backslash; empty when it holds none.
CStdStr<wchar_t> ParentFolder(const CStdStr<wchar_t>& path);
