#include "ExportRedirect.h"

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

// Writes value into a slot of a module's image that is read-only at run time.
bool WriteSlot(void* slot, const void* value, size_t size)
{
    DWORD protection = 0;
    if (!VirtualProtect(slot, size, PAGE_READWRITE, &protection))
        return false;
    std::memcpy(slot, value, size);
    VirtualProtect(slot, size, protection, &protection);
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
        if (!original || !WriteSlot(&functions[ordinals[i]], &relative, sizeof relative))
            return nullptr;
        return original;
    }
    return nullptr;
}

void* RedirectImport(HMODULE importer, const char* dll, const char* name, void* replacement)
{
    BYTE* base = reinterpret_cast<BYTE*>(importer);
    const IMAGE_DATA_DIRECTORY& directory = Directory(importer, IMAGE_DIRECTORY_ENTRY_IMPORT);
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         library->Name != 0; ++library) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + library->Name), dll) != 0)
            continue;
        const auto* lookup = reinterpret_cast<const IMAGE_THUNK_DATA*>(
            base + (library->OriginalFirstThunk ? library->OriginalFirstThunk : library->FirstThunk));
        auto* bound = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; lookup->u1.AddressOfData != 0; ++lookup, ++bound) {
            if (IMAGE_SNAP_BY_ORDINAL(lookup->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + lookup->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) != 0)
                continue;
            void* original = reinterpret_cast<void*>(bound->u1.Function);
            const ULONG_PTR value = reinterpret_cast<ULONG_PTR>(replacement);
            return WriteSlot(&bound->u1.Function, &value, sizeof value) ? original : nullptr;
        }
    }
    return nullptr;
}

}  // namespace testsupport
