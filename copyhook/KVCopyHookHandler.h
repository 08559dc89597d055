// The shell's copy hook for folders: folder copies between drive folders and deletes
// of drive folders go to the sync host (IDNO: the shell skips them); everything else
// goes ahead (IDYES).
#pragma once

#include <windows.h>

#include "CStdStr.h"

class CKVCopyHookHandler {
public:
    // The ICopyHookW call: the window, the flags and the attributes are not used.
    UINT STDMETHODCALLTYPE CopyCallback(HWND hwnd, UINT wFunc, UINT wFlags, LPCWSTR srcFile, DWORD srcAttribs,
                                        LPCWSTR destFile, DWORD destAttribs);

    // The decision; either path may be null. Never throws.
    UINT copyCallbackInner(UINT wFunc, LPCWSTR srcFile, LPCWSTR destFile);
};

// The text of path before its last backslash; empty when it holds none.
CStdStr<wchar_t> ParentFolder(const CStdStr<wchar_t>& path);
