// Failed Windows calls as HRESULTs, and the return-on-error forms built on them.
#pragma once

#include <windows.h>

// The calling thread's last error as a failure code; E_FAIL when the failed call left
// no error, so that a failure never reads as S_OK.
inline HRESULT HResultFromLastError()
{
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
}

// Returns the HRESULT of expr from the enclosing function when it is a failure.
#define RETURN_IF_FAILED(expr)              \
    do {                                    \
        const HRESULT returnIfHr_ = (expr); \
        if (FAILED(returnIfHr_))            \
            return returnIfHr_;             \
    } while (0)

// Returns HRESULT_FROM_WIN32 of expr, a Windows error code, when it is not ERROR_SUCCESS.
#define RETURN_IF_WIN32_ERROR(expr)                    \
    do {                                               \
        const LONG returnIfError_ = (expr);            \
        if (returnIfError_ != ERROR_SUCCESS)           \
            return HRESULT_FROM_WIN32(returnIfError_); \
    } while (0)

// Returns HResultFromLastError() when condition, the test of a failed call, holds.
#define RETURN_LAST_ERROR_IF(condition)    \
    do {                                   \
        if (condition)                     \
            return HResultFromLastError(); \
    } while (0)
