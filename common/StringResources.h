// The modules that string-table entries are loaded from, and the hook that every
// loaded text passes through.
#pragma once

#include <windows.h>

#include <functional>

#include "CStdStr.h"

// Resource libraries loaded as data at process attach; NULL while absent.
extern HMODULE LanguageResourceModule;
extern HMODULE CommonResourceModule;
extern HMODULE BrandResourceModule;

// Frees the three libraries and sets their handles back to NULL (the module is being
// unloaded from a process that goes on).
void FreeResourceModules();

// The module's own instance handle: the host executable until the module stores its own.
HINSTANCE& ModuleInstance();

// Edits a loaded text in place and returns it.
using StringHookFunction = std::function<CStdStr<wchar_t>&(CStdStr<wchar_t>&)>;

// The process-wide string hook; empty until the module installs one.
StringHookFunction& StringHook();
