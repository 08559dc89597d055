// The run-time pieces of the constants' module without the constants: one string, one
// BSTR and a task-thread holder, for the comparison of growth per load.
#include <comdef.h>

#include "CStdStr.h"
#include "KVTaskThread.h"

static const _bstr_t BaselineBstr(L"baseline");
static const CStdStr<wchar_t> BaselineText(L"baseline text");
static KVTaskThread<bool> BaselineHolder;
