#include "FunctionRedirect.h"

#include <cstring>

namespace testsupport {

namespace {

const IMAGE_DATA_DIRECTORY& Directory(HMODULE module, int entry)
{
    const BYTE* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return nt->OptionalHeader.DataDirectory[entry];
}

// Writes value into a slot of the module's image, whatever the page's protection.
template <typename Slot>
bool WriteSlot(Slot* slot, Slot value)
{
    DWORD protection = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection))
        return false;
    *slot = value;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return true;
}

}  // namespace

void* RedirectExport(HMODULE module, const char* name, void* replacement)
{
    BYTE* base = reinterpret_cast<BYTE*>(module);
    const IMAGE_DATA_DIRECTORY& directory = Directory(module, IMAGE_DIRECTORY_ENTRY_EXPORT);
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    const auto* ordinals = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
    auto* functions = reinterpret_cast<DWORD*>(base + exports->AddressOfFunctions);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        if (std::strcmp(reinterpret_cast<const char*>(base + names[i]), name) != 0)
            continue;
        void* original = reinterpret_cast<void*>(GetProcAddress(module, name));
        // An address relative to the module's base; the loader adds the base modulo 2^32.
        const DWORD relative =
            static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(replacement) - reinterpret_cast<ULONG_PTR>(base));
        if (!original || !WriteSlot(&functions[ordinals[i]], relative))
            return nullptr;
        return original;
    }
    return nullptr;
}

void* RedirectImport(HMODULE module, const char* name, void* replacement)
{
    BYTE* base = reinterpret_cast<BYTE*>(module);
    const IMAGE_DATA_DIRECTORY& directory = Directory(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
    if (directory.VirtualAddress == 0)
        return nullptr;
    void* original = nullptr;
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         library->Name != 0; ++library) {
        if (!library->OriginalFirstThunk)
            continue;  // no name table: the imports cannot be told apart
        // The names in the lookup table, the bound addresses in the address table.
        const auto* lookup = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* bound = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; lookup->u1.AddressOfData != 0; ++lookup, ++bound) {
            if (IMAGE_SNAP_BY_ORDINAL(lookup->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + lookup->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) != 0)
                continue;
            void* const previous = reinterpret_cast<void*>(bound->u1.Function);
            if (WriteSlot(&bound->u1.Function,
                          static_cast<decltype(bound->u1.Function)>(reinterpret_cast<ULONG_PTR>(replacement))) &&
                !original)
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
