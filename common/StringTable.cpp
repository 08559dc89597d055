// String-table loading: the language library, the module itself, the common and the
// brand resource library, in that order; every read passes through the string hook.
#include "StringResources.h"

#include <cstdarg>
#include <utility>

#include "HandleHolder.h"

HMODULE LanguageResourceModule = nullptr;
HMODULE CommonResourceModule = nullptr;
HMODULE BrandResourceModule = nullptr;

void FreeResourceModules()
{
    for (HMODULE* module : {&LanguageResourceModule, &CommonResourceModule, &BrandResourceModule}) {
        const LibraryHolder library(std::exchange(*module, nullptr));  // freed here
    }
}

HINSTANCE& ModuleInstance()
{
    static HINSTANCE instance = GetModuleHandleW(nullptr);
    return instance;
}

StringHookFunction& StringHook()
{
    static StringHookFunction hook;
    return hook;
}

bool CStdStr<wchar_t>::Load(UINT id)
{
    const WORD block = static_cast<WORD>(id / 16 + 1);
    const HMODULE modules[] = {LanguageResourceModule, ModuleInstance(), CommonResourceModule,
                               BrandResourceModule};
    for (HMODULE module : modules) {
        if (!module)
            continue;
        HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(block), RT_STRING);
        if (!resource)
            continue;
        // The block bounds every entry in it: one buffer of its size, no retry.
        const int n = static_cast<int>(SizeofResource(module, resource) / 2);
        if (n <= 0)
            continue;
        wchar_t* storage = ExtendBuffer(n);
        const int count = LoadStringW(module, id, storage, n);
        StringHookFunction& hook = StringHook();
        if (hook)
            hook(*this);
        TruncateAtNul();
        if (count != 0)
            return true;
    }
    return false;
}

CStdStr<wchar_t>::CStdStr(UINT id)
{
    Load(id);
}

CStdStr<wchar_t>& CStdStr<wchar_t>::FormatResource(UINT id, ...)
{
    CStdStr<wchar_t> format;
    if (format.Load(id)) {
        va_list args;
        va_start(args, id);
        FormatV(format.c_str(), args);
        va_end(args);
    }
    return *this;
}
