// What this process holds, counted for load and unload checks: mapped views, open
// handles by object type and committed private memory; and the system libraries that a
// module imports, loaded and kept as a long-lived host process (the shell) keeps them.
// Uses nothing but the system, so that the benchmark can build it too.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace testsupport {

// Distinct allocation bases of the image and mapped-file regions of the address space:
// every loaded module, every library mapped as a data file and every file view.
size_t MappedViewCount();

// The process's open handles by object type name ("Key", "Event", "Thread", ...).
// Wine's GetProcessHandleCount reports none, so the handle values are asked one by one.
std::map<std::wstring, size_t> HandlesByType();

// The sum of HandlesByType.
size_t HandleCount();

// Committed private memory in bytes.
double PrivateBytes();

// Adds the bytes and the number of the blocks in use in heap.
void AddBusyBlocks(HANDLE heap, double& bytes, double& blocks);

// The bytes in use in all of the process's heaps.
double HeapBytesInUse();

struct ProcessResources {
    size_t views = 0;
    size_t handles = 0;
    size_t keyHandles = 0;  // registry keys
    double privateBytes = 0;
    double heapBytes = 0;  // in use in all heaps
    std::map<std::wstring, size_t> handlesByType;
};
ProcessResources MeasureProcessResources();

// What changed from before to after; handleTypes reads "Event +2, Key +1" for the types
// whose counts differ ("none" when none does), and handlesByType holds those changes.
struct ResourceGrowth {
    long views = 0;
    long handles = 0;
    long keyHandles = 0;
    double privateBytes = 0;
    double heapBytes = 0;
    std::wstring handleTypes;
    std::map<std::wstring, long> handlesByType;
};
ResourceGrowth GrowthBetween(const ProcessResources& before, const ProcessResources& after);

// Loads the libraries that the import table of the module file at path names and keeps
// them loaded; returns their handles (empty when the file cannot be mapped).
std::vector<HMODULE> LoadImportsOf(const std::wstring& path);

}  // namespace testsupport
