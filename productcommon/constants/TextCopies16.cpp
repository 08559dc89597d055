// This source file's own constant. Built when the module loads; nothing reads it.

#include <comdef.h>

static const _bstr_t HttpErrorMarker(L"!!!HttpError!!!");
