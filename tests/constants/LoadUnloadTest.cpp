// Loads and unloads a module that holds the shared text constants, many times in one
// process, and watches every BSTR that the module allocates and frees (through a
// malloc spy with the BSTR cache off). Shows the load order of the constants' source
// files, that each cycle frees every constant, and prints the per-cycle growth of
// private bytes, handles and the C runtime heap.
#include <windows.h>
#include <objidl.h>
#include <psapi.h>
#include <malloc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ExpectedFiles.h"
#include "ExpectedTexts.h"
#include "TestRegistry.h"
#include "TestSupport.h"

namespace {

// Records the blocks that the task allocator hands out and takes back while recording.
class AllocationSpy : public IMallocSpy {
public:
    std::vector<void*> allocated;
    std::vector<void*> freed;
    bool recording = false;

    STDMETHODIMP QueryInterface(REFIID riid, void** out) override
    {
        if (riid == IID_IUnknown || riid == IID_IMallocSpy) {
            *out = static_cast<IMallocSpy*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP_(SIZE_T) PreAlloc(SIZE_T size) override { return size; }
    STDMETHODIMP_(void*) PostAlloc(void* block) override
    {
        if (recording && block)
            allocated.push_back(block);
        return block;
    }
    STDMETHODIMP_(void*) PreFree(void* block, BOOL) override
    {
        if (recording && block)
            freed.push_back(block);
        return block;
    }
    STDMETHODIMP_(void) PostFree(BOOL) override {}
    STDMETHODIMP_(SIZE_T) PreRealloc(void* block, SIZE_T size, void** out, BOOL) override
    {
        *out = block;
        return size;
    }
    STDMETHODIMP_(void*) PostRealloc(void* block, BOOL) override { return block; }
    STDMETHODIMP_(void*) PreGetSize(void* block, BOOL) override { return block; }
    STDMETHODIMP_(SIZE_T) PostGetSize(SIZE_T size, BOOL) override { return size; }
    STDMETHODIMP_(void*) PreDidAlloc(void* block, BOOL) override { return block; }
    STDMETHODIMP_(int) PostDidAlloc(void*, BOOL, int result) override { return result; }
    STDMETHODIMP_(void) PreHeapMinimize() override {}
    STDMETHODIMP_(void) PostHeapMinimize() override {}

    void Clear()
    {
        allocated.clear();
        freed.clear();
    }
};

// The text of a BSTR block (a byte length, then the characters and a NUL), or nothing
// when the block does not hold one.
bool BstrText(void* block, std::wstring& text)
{
    IMalloc* malloc = nullptr;
    if (FAILED(CoGetMalloc(1, &malloc)))
        return false;
    const SIZE_T size = malloc->GetSize(block);
    malloc->Release();
    if (size < sizeof(DWORD) + sizeof(wchar_t))
        return false;
    const DWORD bytes = *static_cast<const DWORD*>(block);
    const wchar_t* chars = reinterpret_cast<const wchar_t*>(static_cast<const char*>(block) + sizeof(DWORD));
    if (bytes % 2 != 0 || bytes > size - sizeof(DWORD) - sizeof(wchar_t) || chars[bytes / 2] != L'\0')
        return false;
    text.assign(chars, bytes / 2);
    return true;
}

// The BSTR texts of the constants in load order: the whole vocabulary, the
// twenty-two files of copies, the task-thread holder's file.
std::vector<std::wstring> ExpectedLoadSequence()
{
    std::vector<std::wstring> texts(std::begin(ExpectedPropertyNames), std::end(ExpectedPropertyNames));
    texts.insert(texts.end(), std::begin(ExpectedMessageClasses), std::end(ExpectedMessageClasses));
    texts.insert(texts.end(), std::begin(ExpectedRepositoryTypeNames), std::end(ExpectedRepositoryTypeNames));
    texts.insert(texts.end(), std::begin(ExpectedFieldTypeIds), std::end(ExpectedFieldTypeIds));
    texts.push_back(L"SOFTWARE\\TAVO");
    for (const ExpectedFile& file : ExpectedFiles) {
        for (int position : file.propertyPositions)
            texts.push_back(ExpectedPropertyNames[position - 1]);
        texts.insert(texts.end(), file.messageClasses.begin(), file.messageClasses.end());
        texts.insert(texts.end(), file.repositoryTypes.begin(), file.repositoryTypes.end());
        texts.insert(texts.end(), file.ownBstrs.begin(), file.ownBstrs.end());
    }
    texts.push_back(L"Dovelin.FromServerFileName");
    return texts;
}

struct ProcessFigures {
    double privateBytes = 0;
    double handles = 0;
    double heapBytes = 0;  // busy in the C runtime's heap
    double heapBlocks = 0;
    double processHeapBytes = 0;  // busy in the process heap (the BSTRs' allocator)
    double processHeapBlocks = 0;
};

void AddBusy(HANDLE heap, double& bytes, double& blocks)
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

// Open handles of the process. Wine's GetProcessHandleCount reports none, so the
// handle values are asked one by one.
double HandleCount()
{
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count != 0)
        return count;
    for (ULONG_PTR value = 4; value < 0x10000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
            ++count;
    }
    return count;
}

ProcessFigures Measure()
{
    ProcessFigures f;
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    // Wine leaves PrivateUsage at 0; its PagefileUsage is the committed private memory.
    f.privateBytes = static_cast<double>(memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage);
    f.handles = HandleCount();
    // The C runtime's heap holds the strings' storage and the BSTR holders.
    AddBusy(reinterpret_cast<HANDLE>(_get_heap_handle()), f.heapBytes, f.heapBlocks);
    AddBusy(GetProcessHeap(), f.processHeapBytes, f.processHeapBlocks);
    return f;
}

struct CycleResult {
    std::vector<std::wstring> loadTexts;  // BSTRs allocated during the load, in order
    std::vector<void*> loadBlocks;
    std::vector<void*> unloadFreed;  // blocks freed during the unload, in order
    bool unloaded = false;
};

class ConstantsModule : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Every BSTR allocation and free goes to the task allocator, none to the cache.
        auto setOaNoCache = reinterpret_cast<void(WINAPI*)()>(
            GetProcAddress(LoadLibraryW(L"oleaut32.dll"), "SetOaNoCache"));
        ASSERT_NE(setOaNoCache, nullptr);
        setOaNoCache();
        ASSERT_EQ(CoRegisterMallocSpy(&spy_), S_OK);
    }
    static void TearDownTestSuite() { CoRevokeMallocSpy(); }

    static CycleResult Cycle(const std::wstring& path)
    {
        CycleResult r;
        spy_.Clear();
        spy_.recording = true;
        HMODULE module = LoadLibraryW(path.c_str());
        spy_.recording = false;
        EXPECT_NE(module, nullptr) << GetLastError();
        for (void* block : spy_.allocated) {
            std::wstring text;
            if (BstrText(block, text)) {
                r.loadTexts.push_back(text);
                r.loadBlocks.push_back(block);
            }
        }
        spy_.Clear();
        spy_.recording = true;
        FreeLibrary(module);
        spy_.recording = false;
        r.unloadFreed = spy_.freed;
        r.unloaded = GetModuleHandleW(path.c_str()) == nullptr;
        return r;
    }

    // Loads the module many times; every cycle must build the constants' texts from
    // the load's BSTR number firstConstant on and free each of them at the unload.
    // Prints and returns the growth per cycle.
    static ProcessFigures LoadManyTimes(const std::wstring& path, size_t firstConstant,
                                        const std::vector<std::wstring>& constants)
    {
        const size_t count = constants.size();
        const int warmUp = 5;
        for (int i = 0; i < warmUp; ++i)
            Cycle(path);
        const ProcessFigures before = Measure();
        size_t faults = 0;
        for (int i = 0; i < Cycles && faults < 5; ++i) {
            const CycleResult r = Cycle(path);
            const bool built = r.loadTexts.size() >= firstConstant + count &&
                std::equal(constants.begin(), constants.end(), r.loadTexts.begin() + firstConstant);
            const bool allFreed = built &&
                std::all_of(r.loadBlocks.begin() + firstConstant, r.loadBlocks.begin() + firstConstant + count,
                            [&](void* b) { return std::count(r.unloadFreed.begin(), r.unloadFreed.end(), b) == 1; });
            if (!r.unloaded || !built || !allFreed) {
                ++faults;
                ADD_FAILURE() << "cycle " << i << ": unloaded " << r.unloaded << ", constants built " << built
                              << ", freed " << allFreed;
            }
        }
        const ProcessFigures after = Measure();
        const ProcessFigures growth = {(after.privateBytes - before.privateBytes) / Cycles,
                                       (after.handles - before.handles) / Cycles,
                                       (after.heapBytes - before.heapBytes) / Cycles,
                                       (after.heapBlocks - before.heapBlocks) / Cycles,
                                       (after.processHeapBytes - before.processHeapBytes) / Cycles,
                                       (after.processHeapBlocks - before.processHeapBlocks) / Cycles};
        std::printf("%ls: growth per load/unload cycle over %d cycles: private bytes %.1f, handles %.2f, "
                    "C runtime heap %.1f bytes in %.2f blocks, process heap %.1f bytes in %.2f blocks\n",
                    path.c_str(), Cycles, growth.privateBytes, growth.handles, growth.heapBytes, growth.heapBlocks,
                    growth.processHeapBytes, growth.processHeapBlocks);
        return growth;
    }

    static constexpr int Cycles = 300;
    static AllocationSpy spy_;
};
AllocationSpy ConstantsModule::spy_;

std::wstring InOut(const wchar_t* name)
{
    return testsupport::ExecutableFolder() + name;
}

// Where the constants' texts stand among the BSTRs that a load allocated (npos when
// they are not there as one run).
size_t FindRun(const std::vector<std::wstring>& all, const std::vector<std::wstring>& run)
{
    auto at = std::search(all.begin(), all.end(), run.begin(), run.end());
    return at == all.end() ? std::string::npos : static_cast<size_t>(at - all.begin());
}

}  // namespace

// A module of the constants' source files alone, linked as the library links them:
// its load allocates exactly the constants' BSTRs in load order and its unload frees
// them in the reverse order.
TEST_F(ConstantsModule, ProbeModuleBuildsInLoadOrderAndFreesInReverse)
{
    const std::vector<std::wstring> expected = ExpectedLoadSequence();
    ASSERT_EQ(expected.size(), 343u);

    const CycleResult first = Cycle(InOut(L"constants_probe.dll"));
    ASSERT_TRUE(first.unloaded);
    ASSERT_EQ(first.loadTexts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(first.loadTexts[i], expected[i]) << "BSTR " << i << " of the load";
    EXPECT_EQ(first.unloadFreed, std::vector<void*>(first.loadBlocks.rbegin(), first.loadBlocks.rend()));
}

// Hundreds of cycles: the constants' module grows the process exactly as much per
// cycle as a module of the same run-time pieces without the constants (the static
// C++ run time keeps a few blocks of every load), so the constants add nothing.
TEST_F(ConstantsModule, ProbeModuleAddsNothingPerCycle)
{
    const ProcessFigures probe = LoadManyTimes(InOut(L"constants_probe.dll"), 0, ExpectedLoadSequence());
    const ProcessFigures baseline = LoadManyTimes(InOut(L"constants_baseline.dll"), 0, {});
    EXPECT_EQ(probe.heapBlocks, baseline.heapBlocks);
    EXPECT_EQ(probe.heapBytes, baseline.heapBytes);
    EXPECT_EQ(probe.handles, baseline.handles);
    // Committed pages and the process heap's few kept blocks vary with the modules'
    // sizes and the heaps' layout: printed, not compared.
    std::printf("Probe minus baseline per cycle: private bytes %.1f, handles %.2f, C runtime heap %.1f bytes in "
                "%.2f blocks, process heap %.1f bytes in %.2f blocks\n",
                probe.privateBytes - baseline.privateBytes, probe.handles - baseline.handles,
                probe.heapBytes - baseline.heapBytes, probe.heapBlocks - baseline.heapBlocks,
                probe.processHeapBytes - baseline.processHeapBytes,
                probe.processHeapBlocks - baseline.processHeapBlocks);
}

// The product module: the constants are built as one run in load order during its
// load and every one of them is freed at each unload.
TEST_F(ConstantsModule, ProductModuleBuildsInLoadOrderAndFreesAll)
{
    const std::wstring path = InOut(L"TAVOWinHook.dll");
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "TAVOWinHook.dll is not built";
    // Its first settings read creates the user settings key: removed again at the end.
    const wchar_t settingsKey[] = L"Software\\Tandrel\\Tandrel Telorand";
    struct RemoveCreatedKey {
        std::wstring part;
        ~RemoveCreatedKey()
        {
            if (!part.empty())
                RegDeleteTreeW(HKEY_CURRENT_USER, part.c_str());
        }
    } created{testsupport::FirstMissingPart(HKEY_CURRENT_USER, settingsKey)};
    const std::vector<std::wstring> expected = ExpectedLoadSequence();

    const CycleResult first = Cycle(path);
    ASSERT_TRUE(first.unloaded);
    const size_t at = FindRun(first.loadTexts, expected);
    ASSERT_NE(at, std::string::npos) << "the constants are not built as one run in load order";
    std::printf("The load allocates %zu BSTRs; the constants are numbers %zu to %zu.\n", first.loadTexts.size(),
                at + 1, at + expected.size());
    for (size_t i = 0; i < first.loadTexts.size(); ++i)
        if (i < at || i >= at + expected.size())
            std::printf("  other BSTR %zu: \"%ls\"\n", i + 1, first.loadTexts[i].c_str());
    // Freed in the reverse order of their building.
    std::vector<void*> constants(first.loadBlocks.begin() + at, first.loadBlocks.begin() + at + expected.size());
    std::vector<void*> freedConstants;
    for (void* block : first.unloadFreed)
        if (std::find(constants.begin(), constants.end(), block) != constants.end())
            freedConstants.push_back(block);
    EXPECT_EQ(freedConstants, std::vector<void*>(constants.rbegin(), constants.rend()));

    LoadManyTimes(path, at, expected);
}
