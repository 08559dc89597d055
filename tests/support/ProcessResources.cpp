#include "ProcessResources.h"

#include <winternl.h>
#include <psapi.h>

#include <cstdio>

namespace testsupport {

size_t MappedViewCount()
{
    size_t count = 0;
    void* lastBase = nullptr;
    const BYTE* address = nullptr;
    MEMORY_BASIC_INFORMATION region = {};
    while (VirtualQuery(address, &region, sizeof region) == sizeof region) {
        // The regions of one view follow each other and share its allocation base.
        if ((region.Type == MEM_IMAGE || region.Type == MEM_MAPPED) && region.AllocationBase != lastBase) {
            lastBase = region.AllocationBase;
            ++count;
        }
        const BYTE* next = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize;
        if (next <= address)
            break;
        address = next;
    }
    return count;
}

namespace {

using QueryObject = NTSTATUS(NTAPI*)(HANDLE, OBJECT_INFORMATION_CLASS, PVOID, ULONG, PULONG);

std::wstring TypeName(QueryObject query, HANDLE handle)
{
    // The type's name follows its record in the buffer.
    alignas(8) BYTE buffer[1024];
    ULONG length = 0;
    if (!query || query(handle, ObjectTypeInformation, buffer, sizeof buffer, &length) < 0)
        return L"?";
    const auto* info = reinterpret_cast<const PUBLIC_OBJECT_TYPE_INFORMATION*>(buffer);
    return std::wstring(info->TypeName.Buffer, info->TypeName.Length / sizeof(wchar_t));
}

}  // namespace

std::map<std::wstring, size_t> HandlesByType()
{
    const auto query = reinterpret_cast<QueryObject>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
    std::map<std::wstring, size_t> types;
    for (ULONG_PTR value = 4; value < 0x10000; value += 4) {
        const HANDLE handle = reinterpret_cast<HANDLE>(value);
        DWORD flags = 0;
        if (GetHandleInformation(handle, &flags))
            ++types[TypeName(query, handle)];
    }
    return types;
}

size_t HandleCount()
{
    size_t count = 0;
    for (const auto& type : HandlesByType())
        count += type.second;
    return count;
}

double PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    // Wine leaves PrivateUsage at 0; its PagefileUsage is the committed private memory.
    return static_cast<double>(memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage);
}

void AddBusyBlocks(HANDLE heap, double& bytes, double& blocks)
{
    PROCESS_HEAP_ENTRY entry = {};
    HeapLock(heap);
    while (HeapWalk(heap, &entry)) {
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
            bytes += entry.cbData;
            blocks += 1;
        }
    }
    HeapUnlock(heap);
}

double HeapBytesInUse()
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    double bytes = 0;
    double blocks = 0;
    for (HANDLE heap : heaps)
        AddBusyBlocks(heap, bytes, blocks);
    return bytes;
}

ProcessResources MeasureProcessResources()
{
    ProcessResources r;
    r.views = MappedViewCount();
    r.handlesByType = HandlesByType();
    for (const auto& type : r.handlesByType)
        r.handles += type.second;
    const auto keys = r.handlesByType.find(L"Key");
    r.keyHandles = keys == r.handlesByType.end() ? 0 : keys->second;
    r.privateBytes = PrivateBytes();
    r.heapBytes = HeapBytesInUse();
    return r;
}

ResourceGrowth GrowthBetween(const ProcessResources& before, const ProcessResources& after)
{
    ResourceGrowth g;
    g.views = static_cast<long>(after.views) - static_cast<long>(before.views);
    g.handles = static_cast<long>(after.handles) - static_cast<long>(before.handles);
    g.keyHandles = static_cast<long>(after.keyHandles) - static_cast<long>(before.keyHandles);
    g.privateBytes = after.privateBytes - before.privateBytes;
    g.heapBytes = after.heapBytes - before.heapBytes;
    std::map<std::wstring, long> types;
    for (const auto& type : after.handlesByType)
        types[type.first] += static_cast<long>(type.second);
    for (const auto& type : before.handlesByType)
        types[type.first] -= static_cast<long>(type.second);
    for (const auto& type : types) {
        if (type.second == 0)
            continue;
        g.handlesByType.insert(type);
        wchar_t part[96];
        std::swprintf(part, 96, L"%ls%ls %+ld", g.handleTypes.empty() ? L"" : L", ", type.first.c_str(), type.second);
        g.handleTypes += part;
    }
    if (g.handleTypes.empty())
        g.handleTypes = L"none";
    return g;
}

std::vector<HMODULE> LoadImportsOf(const std::wstring& path)
{
    std::vector<HMODULE> modules;
    // Mapped as an image for reading, without its imports or its entry function; the
    // handle's low bits mark the mapping kind.
    const HMODULE image = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!image)
        return modules;
    const BYTE* base = reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(image) & ~ULONG_PTR(3));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress != 0) {
        for (const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
             entry->Name != 0; ++entry) {
            if (HMODULE module = LoadLibraryA(reinterpret_cast<const char*>(base + entry->Name)))
                modules.push_back(module);
        }
    }
    FreeLibrary(image);
    return modules;
}

}  // namespace testsupport
