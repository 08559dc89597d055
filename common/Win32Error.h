// A failed Windows call as an HRESULT.
#pragma once

#include <windows.h>

// The calling thread's last error as a failure code; E_FAIL when the failed call left
// no error, so that a failure never reads as S_OK.
inline HRESULT HResultFromLastError()
{
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
}
