#include "ImportRedirect.h"

#include <cstring>

namespace testsupport {

void* RedirectImport(HMODULE module, const char* name, void* replacement)
{
    BYTE* const base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0)
        return nullptr;
    void* original = nullptr;
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         library->Name != 0; ++library) {
        if (library->OriginalFirstThunk == 0)
            continue;  // no name table: the imports cannot be told apart
        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) != 0)
                continue;
            using Address = decltype(slots->u1.Function);
            Address* const slot = &slots->u1.Function;
            DWORD protection = 0;
            if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection))
                continue;
            void* const previous = reinterpret_cast<void*>(*slot);
            *slot = static_cast<Address>(reinterpret_cast<ULONG_PTR>(replacement));
            VirtualProtect(slot, sizeof *slot, protection, &protection);
            if (!original)
                original = previous;
        }
    }
    return original;
}

ImportRedirection::ImportRedirection(const char* name, void* replacement)
    : name_(name), original_(RedirectImport(GetModuleHandleW(nullptr), name, replacement))
{
}

ImportRedirection::~ImportRedirection()
{
    if (original_)
        RedirectImport(GetModuleHandleW(nullptr), name_, original_);
}

}  // namespace testsupport
