// String-table loading: the language library, the module itself, the common and the
// brand resource library, in that order; every read passes through the string hook.
#include "StringResources.h"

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

namespace {

// The lookup of Load; without the hook the entry comes as its table holds it.
bool LoadEntry(CStdStr<wchar_t>& text, UINT id, bool withHook)
{
    const WORD block = static_cast<WORD>(id / 16 + 1);
    const HMODULE modules[] = {LanguageResourceModule, ModuleInstance(), CommonResourceModule, BrandResourceModule};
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
        wchar_t* storage = text.ExtendBuffer(n);
        const int count = LoadStringW(module, id, storage, n);
        if (withHook) {
            StringHookFunction& hook = StringHook();
            if (hook)
                hook(text);
        }
        text.TruncateAtNul();
        if (count != 0)
            return true;
    }
    return false;
}

}  // namespace

bool CStdStr<wchar_t>::Load(UINT id)
{
    return LoadEntry(*this, id, true);
}

CStdStr<wchar_t>::CStdStr(UINT id)
{
    Load(id);
}

// The entry's own conversions are checked against the call's; the hook then runs on
// each piece of text between them, so that a brand text that holds '%' is printed,
// never read as a conversion (a %n there would write through the next value).
bool CStdStr<wchar_t>::LoadFormat(UINT id, const char* conversions, CStdStr& format)
{
    CStdStr<wchar_t> entry;
    if (!LoadEntry(entry, id, false))
        return false;

    StringHookFunction& hook = StringHook();
    CStdStr<wchar_t> piece;
    auto endPiece = [&]() {
        if (hook)
            hook(piece);
        for (wchar_t c : piece) {
            format += c;
            if (c == L'%')
                format += L'%';
        }
        piece.clear();
    };
    format.clear();
    for (size_type i = 0; i < entry.size(); ++i) {
        if (entry[i] != L'%') {
            piece += entry[i];
            continue;
        }
        const wchar_t next = i + 1 < entry.size() ? entry[i + 1] : L'\0';
        ++i;
        if (next == L'%') {
            piece += L'%';
            continue;
        }
        if (*conversions == '\0' || next != static_cast<wchar_t>(*conversions))
            return false;
        ++conversions;
        endPiece();
        format += L'%';
        format += next;
    }
    if (*conversions != '\0')
        return false;
    endPiece();
    return true;
}
