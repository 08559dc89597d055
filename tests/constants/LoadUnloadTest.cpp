// Loads and unloads modules that hold the shared text constants, many times in one
// process, and watches what they do while they load and unload: every BSTR through a
// spy of the task allocator (with the BSTR cache off), and every block of the C
// runtime's heap and every critical section with a spin count through the C run time's
// malloc, calloc, realloc and free and the system's InitializeCriticalSectionAndSpinCount,
// whose exports the test points at recording functions before the modules bind to
// them. Shows the load order of the modules' globals, the copies each module holds,
// that each cycle frees every constant, and prints the per-cycle growth of private
// bytes, handles and the heaps.
#include <windows.h>
#include <objidl.h>
#include <psapi.h>
#include <malloc.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <map>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ExpectedFiles.h"
#include "ExpectedTexts.h"
#include "FunctionRedirect.h"
#include "ProcessResources.h"
#include "SettingsKeys.h"
#include "TestRegistry.h"
#include "TestSupport.h"

namespace {

// What the modules under test did while recording, in order.
struct Event {
    enum Kind { TaskAlloc, TaskFree, HeapAlloc, HeapFree, SpinCountSection } kind;
    void* block;
    size_t size;
};

// The events of the test thread between Start and Stop. The list never grows while
// recording: nothing is allocated inside the allocators' calls.
class Recorder {
public:
    static void Reserve() { events_.reserve(1 << 18); }
    static void Start()
    {
        events_.clear();
        overflow_ = false;
        thread_ = GetCurrentThreadId();
        recording_ = true;
    }
    static std::vector<Event> Stop()
    {
        recording_ = false;
        EXPECT_FALSE(overflow_) << "more events than the list holds";
        return events_;
    }
    static void Record(Event::Kind kind, void* block, size_t size)
    {
        if (!recording_ || !block || GetCurrentThreadId() != thread_)
            return;
        if (events_.size() == events_.capacity())
            overflow_ = true;
        else
            events_.push_back({kind, block, size});
    }

private:
    static std::vector<Event> events_;
    static volatile bool recording_;
    static bool overflow_;
    static DWORD thread_;
};
std::vector<Event> Recorder::events_;
volatile bool Recorder::recording_ = false;
bool Recorder::overflow_ = false;
DWORD Recorder::thread_ = 0;

// Sees the blocks that the task allocator hands out and takes back.
class TaskAllocatorSpy : public IMallocSpy {
public:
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
    STDMETHODIMP_(SIZE_T) PreAlloc(SIZE_T size) override
    {
        size_ = size;
        return size;
    }
    STDMETHODIMP_(void*) PostAlloc(void* block) override
    {
        Recorder::Record(Event::TaskAlloc, block, size_);
        return block;
    }
    STDMETHODIMP_(void*) PreFree(void* block, BOOL) override
    {
        Recorder::Record(Event::TaskFree, block, 0);
        return block;
    }
    STDMETHODIMP_(void) PostFree(BOOL) override {}
    STDMETHODIMP_(SIZE_T) PreRealloc(void* block, SIZE_T size, void** out, BOOL) override
    {
        Recorder::Record(Event::TaskFree, block, 0);
        size_ = size;
        *out = block;
        return size;
    }
    STDMETHODIMP_(void*) PostRealloc(void* block, BOOL) override
    {
        Recorder::Record(Event::TaskAlloc, block, size_);
        return block;
    }
    STDMETHODIMP_(void*) PreGetSize(void* block, BOOL) override { return block; }
    STDMETHODIMP_(SIZE_T) PostGetSize(SIZE_T size, BOOL) override { return size; }
    STDMETHODIMP_(void*) PreDidAlloc(void* block, BOOL) override { return block; }
    STDMETHODIMP_(int) PostDidAlloc(void*, BOOL, int result) override { return result; }
    STDMETHODIMP_(void) PreHeapMinimize() override {}
    STDMETHODIMP_(void) PostHeapMinimize() override {}

private:
    SIZE_T size_ = 0;
};

// The C run time's allocation functions and the system's spin-count critical sections,
// recorded and passed on.
using MallocFunction = void*(__cdecl*)(size_t);
using CallocFunction = void*(__cdecl*)(size_t, size_t);
using ReallocFunction = void*(__cdecl*)(void*, size_t);
using FreeFunction = void(__cdecl*)(void*);
using SectionFunction = BOOL(WINAPI*)(LPCRITICAL_SECTION, DWORD);
MallocFunction originalMalloc;
CallocFunction originalCalloc;
ReallocFunction originalRealloc;
FreeFunction originalFree;
SectionFunction originalSection;

void* __cdecl RecordingMalloc(size_t size)
{
    void* block = originalMalloc(size);
    Recorder::Record(Event::HeapAlloc, block, size);
    return block;
}

void* __cdecl RecordingCalloc(size_t count, size_t size)
{
    void* block = originalCalloc(count, size);
    Recorder::Record(Event::HeapAlloc, block, count * size);
    return block;
}

void* __cdecl RecordingRealloc(void* old, size_t size)
{
    void* block = originalRealloc(old, size);
    if (block || size == 0)
        Recorder::Record(Event::HeapFree, old, 0);
    Recorder::Record(Event::HeapAlloc, block, size);
    return block;
}

void __cdecl RecordingFree(void* block)
{
    Recorder::Record(Event::HeapFree, block, 0);
    originalFree(block);
}

BOOL WINAPI RecordingInitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD spinCount)
{
    Recorder::Record(Event::SpinCountSection, section, spinCount);
    return originalSection(section, spinCount);
}

struct Redirection {
    HMODULE module;
    const char* name;
    void* replacement;
    void** original;
};

const Redirection Redirections[] = {
    {GetModuleHandleW(L"msvcrt.dll"), "malloc", reinterpret_cast<void*>(RecordingMalloc),
     reinterpret_cast<void**>(&originalMalloc)},
    {GetModuleHandleW(L"msvcrt.dll"), "calloc", reinterpret_cast<void*>(RecordingCalloc),
     reinterpret_cast<void**>(&originalCalloc)},
    {GetModuleHandleW(L"msvcrt.dll"), "realloc", reinterpret_cast<void*>(RecordingRealloc),
     reinterpret_cast<void**>(&originalRealloc)},
    {GetModuleHandleW(L"msvcrt.dll"), "free", reinterpret_cast<void*>(RecordingFree),
     reinterpret_cast<void**>(&originalFree)},
    {GetModuleHandleW(L"kernel32.dll"), "InitializeCriticalSectionAndSpinCount",
     reinterpret_cast<void*>(RecordingInitializeCriticalSectionAndSpinCount),
     reinterpret_cast<void**>(&originalSection)},
};

// One thing a load made that the test can name: a BSTR, the storage of a wide or a
// narrow string, or a critical section inside the module's own image (its module
// object's lock).
struct Item {
    enum Kind { Bstr, String, NarrowString, ModuleLock } kind;
    std::wstring text;
    bool operator==(const Item& other) const { return kind == other.kind && text == other.text; }
};

void PrintTo(const Item& item, std::ostream* out)
{
    static const char* const kinds[] = {"BSTR", "string", "narrow string", "module lock"};
    *out << kinds[item.kind];
    if (item.kind != Item::ModuleLock) {
        *out << " \"";
        for (wchar_t c : item.text)
            *out << static_cast<char>(c);
        *out << "\"";
    }
}

std::string Describe(const Item& item)
{
    std::ostringstream out;
    PrintTo(item, &out);
    return out.str();
}

bool Printable(unsigned c)
{
    return c >= 0x20 && c < 0x7F;
}

// The text of a BSTR block (a byte length, then the characters and a NUL).
bool BstrText(const void* block, size_t size, std::wstring& text)
{
    if (size < sizeof(DWORD) + sizeof(wchar_t))
        return false;
    const DWORD bytes = *static_cast<const DWORD*>(block);
    const wchar_t* chars = reinterpret_cast<const wchar_t*>(static_cast<const char*>(block) + sizeof(DWORD));
    if (bytes % 2 != 0 || bytes > size - sizeof(DWORD) - sizeof(wchar_t) || chars[bytes / 2] != L'\0')
        return false;
    text.assign(chars, bytes / 2);
    return true;
}

// The text of a string's storage: printable characters and a closing NUL. A string
// built from a literal allocates room for its text alone or, for a short text, the
// string type's smallest growth, at most twice the text's length.
template <typename Char>
bool StorageText(const void* block, size_t size, std::wstring& text)
{
    if (size < 2 * sizeof(Char) || size % sizeof(Char) != 0)
        return false;
    const Char* chars = static_cast<const Char*>(block);
    const size_t capacity = size / sizeof(Char) - 1;
    size_t length = 0;
    while (length < capacity && Printable(static_cast<unsigned>(chars[length])))
        ++length;
    if (length == 0 || chars[length] != 0 || 2 * length < capacity)
        return false;
    text.assign(chars, chars + length);
    return true;
}

struct CycleResult {
    std::vector<Item> loaded;         // in the order the load made them
    std::vector<void*> loadedBlocks;  // their blocks (null for a module lock)
    std::vector<void*> unloadFreed;   // the blocks of the load freed by the unload, in order
    bool unloaded = false;
};

// The things of a load that are still there when the load ends.
void NameLoadedItems(const std::vector<Event>& events, HMODULE module, CycleResult& r)
{
    MODULEINFO image = {};
    GetModuleInformation(GetCurrentProcess(), module, &image, sizeof image);
    BYTE* const begin = static_cast<BYTE*>(image.lpBaseOfDll);
    BYTE* const end = begin + image.SizeOfImage;
    std::map<void*, size_t> live;  // block -> index of the event that made it
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        if (e.kind == Event::TaskAlloc || e.kind == Event::HeapAlloc)
            live[e.block] = i;
        else if (e.kind == Event::TaskFree || e.kind == Event::HeapFree)
            live.erase(e.block);
    }
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        Item item;
        if (e.kind == Event::SpinCountSection) {
            if (static_cast<BYTE*>(e.block) >= begin && static_cast<BYTE*>(e.block) < end) {
                r.loaded.push_back({Item::ModuleLock, L""});
                r.loadedBlocks.push_back(nullptr);
            }
            continue;
        }
        const auto at = live.find(e.block);
        if (at == live.end() || at->second != i)
            continue;
        if (e.kind == Event::TaskAlloc && BstrText(e.block, e.size, item.text))
            item.kind = Item::Bstr;
        else if (e.kind == Event::HeapAlloc && StorageText<wchar_t>(e.block, e.size, item.text))
            item.kind = Item::String;
        else if (e.kind == Event::HeapAlloc && StorageText<char>(e.block, e.size, item.text))
            item.kind = Item::NarrowString;
        else
            continue;
        r.loaded.push_back(item);
        r.loadedBlocks.push_back(e.block);
    }
}

// A wide string constant takes storage of its own only when its text does not fit in
// the string object.
void AddString(std::vector<Item>& items, const wchar_t* text)
{
    if (std::wcslen(text) > std::wstring().capacity())
        items.push_back({Item::String, text});
}

void AddBstr(std::vector<Item>& items, const wchar_t* text)
{
    items.push_back({Item::Bstr, text});
}

// The copies of the pipe markers header that a source file holds.
void AddPrefix(std::vector<Item>& items)
{
    AddString(items, SyncIssuePrefixText);
}

void AddPipeMarkers(std::vector<Item>& items)
{
    for (const wchar_t* text : PipeMarkerTexts)
        AddString(items, text);
}

// The constants in load order: the whole vocabulary, the twenty-two files of copies,
// the task-thread holder's file.
std::vector<Item> ConstantsLoadSequence()
{
    std::vector<Item> items;
    AddPrefix(items);
    for (const wchar_t* text : ExpectedPropertyNames)
        AddBstr(items, text);
    for (const wchar_t* text : ExpectedMessageClasses)
        AddBstr(items, text);
    for (const wchar_t* text : ExpectedRepositoryTypeNames)
        AddBstr(items, text);
    for (const wchar_t* text : ExpectedFieldTypeIds)
        AddBstr(items, text);
    AddBstr(items, L"SOFTWARE\\TAVO");
    AddString(items, L"Company");
    AddString(items, L"ProductName");
    for (const ExpectedFile& file : ExpectedFiles) {
        if (file.prefix)
            AddPrefix(items);
        for (int position : file.propertyPositions)
            AddBstr(items, ExpectedPropertyNames[position - 1]);
        for (const wchar_t* text : file.messageClasses)
            AddBstr(items, text);
        for (const wchar_t* text : file.repositoryTypes)
            AddBstr(items, text);
        if (file.pipeMarkers)
            AddPipeMarkers(items);
        for (const OwnConstant& own : file.own) {
            if (own.isBstr)
                AddBstr(items, own.text);
            else
                AddString(items, own.text);
        }
    }
    AddBstr(items, L"Dovelin.FromServerFileName");
    return items;
}

std::vector<Item> BstrsOf(const std::vector<Item>& items)
{
    std::vector<Item> bstrs;
    std::copy_if(items.begin(), items.end(), std::back_inserter(bstrs),
                 [](const Item& item) { return item.kind == Item::Bstr; });
    return bstrs;
}

struct ProcessFigures {
    double privateBytes = 0;
    double handles = 0;
    double heapBytes = 0;  // busy in the C runtime's heap
    double heapBlocks = 0;
    double processHeapBytes = 0;  // busy in the process heap (the BSTRs' allocator)
    double processHeapBlocks = 0;
};

ProcessFigures Measure()
{
    ProcessFigures f;
    f.privateBytes = testsupport::PrivateBytes();
    f.handles = static_cast<double>(testsupport::HandleCount());
    // The C runtime's heap holds the strings' storage and the BSTR holders.
    testsupport::AddBusyBlocks(reinterpret_cast<HANDLE>(_get_heap_handle()), f.heapBytes, f.heapBlocks);
    testsupport::AddBusyBlocks(GetProcessHeap(), f.processHeapBytes, f.processHeapBlocks);
    return f;
}

size_t CountOf(const std::vector<Item>& items, const Item& item)
{
    return static_cast<size_t>(std::count(items.begin(), items.end(), item));
}

class ConstantsModule : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Recorder::Reserve();
        // Every BSTR allocation and free goes to the task allocator, none to the cache.
        auto setOaNoCache =
            reinterpret_cast<void(WINAPI*)()>(GetProcAddress(LoadLibraryW(L"oleaut32.dll"), "SetOaNoCache"));
        ASSERT_NE(setOaNoCache, nullptr);
        setOaNoCache();
        ASSERT_EQ(CoRegisterMallocSpy(&taskSpy_), S_OK);
        for (const Redirection& r : Redirections) {
            ASSERT_NE(r.module, nullptr) << r.name;
            *r.original = testsupport::RedirectExport(r.module, r.name, r.replacement);
            ASSERT_NE(*r.original, nullptr) << r.name;
        }
    }
    static void TearDownTestSuite()
    {
        // The recording functions stay: modules bound to them pass on through them.
        for (const Redirection& r : Redirections)
            if (*r.original)
                testsupport::RedirectExport(r.module, r.name, *r.original);
        CoRevokeMallocSpy();
    }

    static CycleResult Cycle(const std::wstring& path)
    {
        CycleResult r;
        Recorder::Start();
        HMODULE module = LoadLibraryW(path.c_str());
        const std::vector<Event> loadEvents = Recorder::Stop();
        EXPECT_NE(module, nullptr) << GetLastError();
        if (!module)
            return r;
        NameLoadedItems(loadEvents, module, r);
        Recorder::Start();
        FreeLibrary(module);
        // A block that the unload allocates again (at the address of a freed one) is
        // not the load's any more.
        std::vector<void*> allocatedAgain;
        for (const Event& e : Recorder::Stop()) {
            if (e.kind == Event::TaskAlloc || e.kind == Event::HeapAlloc)
                allocatedAgain.push_back(e.block);
            else if ((e.kind == Event::TaskFree || e.kind == Event::HeapFree) &&
                     std::find(allocatedAgain.begin(), allocatedAgain.end(), e.block) == allocatedAgain.end())
                r.unloadFreed.push_back(e.block);
        }
        r.unloaded = GetModuleHandleW(path.c_str()) == nullptr;
        return r;
    }

    // Loads the module many times; every cycle must make the expected items from the
    // load's item number firstConstant on and free each of their blocks once at the
    // unload. Prints and returns the growth per cycle.
    static ProcessFigures LoadManyTimes(const std::wstring& path, size_t firstConstant,
                                        const std::vector<Item>& constants)
    {
        const size_t count = constants.size();
        const int warmUp = 5;
        for (int i = 0; i < warmUp; ++i)
            Cycle(path);
        const ProcessFigures before = Measure();
        size_t faults = 0;
        for (int i = 0; i < Cycles && faults < 5; ++i) {
            const CycleResult r = Cycle(path);
            const bool built = r.loaded.size() >= firstConstant + count &&
                               std::equal(constants.begin(), constants.end(), r.loaded.begin() + firstConstant);
            const bool allFreed =
                built && std::all_of(r.loadedBlocks.begin() + firstConstant,
                                     r.loadedBlocks.begin() + firstConstant + count, [&](void* b) {
                                         return !b || std::count(r.unloadFreed.begin(), r.unloadFreed.end(), b) == 1;
                                     });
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
        std::printf(
            "%ls: growth per load/unload cycle over %d cycles: private bytes %.1f, handles %.2f, "
            "C runtime heap %.1f bytes in %.2f blocks, process heap %.1f bytes in %.2f blocks\n",
            path.c_str(), Cycles, growth.privateBytes, growth.handles, growth.heapBytes, growth.heapBlocks,
            growth.processHeapBytes, growth.processHeapBlocks);
        return growth;
    }

    static constexpr int Cycles = 300;
    static TaskAllocatorSpy taskSpy_;
};
TaskAllocatorSpy ConstantsModule::taskSpy_;

std::wstring InOut(const wchar_t* name)
{
    return testsupport::ExecutableFolder() + name;
}

}  // namespace

// A module of the constants' source files alone, linked as the library links them:
// its load makes exactly the constants' BSTRs and string storage in load order, and
// its unload frees them in the reverse order.
TEST_F(ConstantsModule, ProbeModuleBuildsInLoadOrderAndFreesInReverse)
{
    const std::vector<Item> expected = ConstantsLoadSequence();
    ASSERT_EQ(BstrsOf(expected).size(), 343u);

    const CycleResult first = Cycle(InOut(L"constants_probe.dll"));
    ASSERT_TRUE(first.unloaded);
    ASSERT_EQ(first.loaded.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(first.loaded[i], expected[i]) << "item " << i << " of the load";
    std::vector<void*> freedConstants;
    for (void* block : first.unloadFreed)
        if (std::find(first.loadedBlocks.begin(), first.loadedBlocks.end(), block) != first.loadedBlocks.end())
            freedConstants.push_back(block);
    EXPECT_EQ(freedConstants, std::vector<void*>(first.loadedBlocks.rbegin(), first.loadedBlocks.rend()));
}

// Hundreds of cycles: the constants' module grows the process exactly as much per
// cycle as a module of the same run-time pieces without the constants (the static
// C++ run time keeps a few blocks of every load), so the constants add nothing.
TEST_F(ConstantsModule, ProbeModuleAddsNothingPerCycle)
{
    const ProcessFigures probe = LoadManyTimes(InOut(L"constants_probe.dll"), 0, ConstantsLoadSequence());
    const ProcessFigures baseline = LoadManyTimes(InOut(L"constants_baseline.dll"), 0, {});
    EXPECT_EQ(probe.heapBlocks, baseline.heapBlocks);
    EXPECT_EQ(probe.heapBytes, baseline.heapBytes);
    EXPECT_EQ(probe.handles, baseline.handles);
    // Committed pages and the process heap's few kept blocks vary with the modules'
    // sizes and the heaps' layout: printed, not compared.
    std::printf(
        "Probe minus baseline per cycle: private bytes %.1f, handles %.2f, C runtime heap %.1f bytes in "
        "%.2f blocks, process heap %.1f bytes in %.2f blocks\n",
        probe.privateBytes - baseline.privateBytes, probe.handles - baseline.handles,
        probe.heapBytes - baseline.heapBytes, probe.heapBlocks - baseline.heapBlocks,
        probe.processHeapBytes - baseline.processHeapBytes, probe.processHeapBlocks - baseline.processHeapBlocks);
}

namespace {

// The load of the product module, in order: its module object (whose lock is the one
// critical section in the module's image), the logging library's flags (one of them
// given a long text through the environment, so that it takes storage), the settings
// reader's registry names, the host connection's texts, the shared constants, then the
// copies of the pipe markers header held by the source files of the module's own
// folder (the copy hook's, the entry points' and the DLL entry's). The brand table is
// built empty, between the flags and the registry names, and allocates nothing.
const char LoggingFlagSetting[] = "GLOG_alsologtoemail=load-order-of-the-logging-flags";
const wchar_t LoggingFlagText[] = L"load-order-of-the-logging-flags";

std::vector<Item> ProductLoadSequence()
{
    std::vector<Item> items = {{Item::ModuleLock, L""}, {Item::NarrowString, LoggingFlagText}};
    AddBstr(items, L"SOFTWARE\\TAVO");
    AddString(items, L"Company");
    AddString(items, L"ProductName");
    AddPrefix(items);
    AddPipeMarkers(items);
    const std::vector<Item> constants = ConstantsLoadSequence();
    items.insert(items.end(), constants.begin(), constants.end());
    for (int file = 0; file < 2; ++file) {
        AddPrefix(items);
        AddPipeMarkers(items);
    }
    return items;
}

// Runs the body with the logging flag's text in the environment and the user settings
// key that the product module's first settings read creates removed again afterwards.
class ProductModule : public ConstantsModule {
protected:
    void SetUp() override
    {
        path_ = InOut(L"TAVOWinHook.dll");
        ASSERT_NE(GetFileAttributesW(path_.c_str()), INVALID_FILE_ATTRIBUTES) << "TAVOWinHook.dll is not built";
        createdKey_ = testsupport::FirstMissingPart(HKEY_CURRENT_USER, testsupport::kSettingsKey);
        ASSERT_EQ(_putenv(LoggingFlagSetting), 0);
    }
    void TearDown() override
    {
        _putenv("GLOG_alsologtoemail=");
        if (!createdKey_.empty())
            RegDeleteTreeW(HKEY_CURRENT_USER, createdKey_.c_str());
    }

    std::wstring path_;
    std::wstring createdKey_;
};

}  // namespace

// The product module builds its globals in the order above, before its entry
// function's own work, and its unload frees every one of them in the reverse order.
TEST_F(ProductModule, BuildsInLoadOrderAndFreesInReverse)
{
    const std::vector<Item> expected = ProductLoadSequence();
    const CycleResult first = Cycle(path_);
    ASSERT_TRUE(first.unloaded);
    ASSERT_GE(first.loaded.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(first.loaded[i], expected[i]) << "item " << i << " of the load";
    std::printf("The load makes %zu named items; the globals are the first %zu, then the entry function's:\n",
                first.loaded.size(), expected.size());
    for (size_t i = expected.size(); i < first.loaded.size(); ++i)
        std::printf("  %zu: %s\n", i + 1, Describe(first.loaded[i]).c_str());

    std::vector<void*> globals(first.loadedBlocks.begin() + 1, first.loadedBlocks.begin() + expected.size());
    std::vector<void*> freedGlobals;
    for (void* block : first.unloadFreed)
        if (std::find(globals.begin(), globals.end(), block) != globals.end())
            freedGlobals.push_back(block);
    EXPECT_EQ(freedGlobals, std::vector<void*>(globals.rbegin(), globals.rend()));
}

// Hundreds of cycles of the product module: each builds the same globals and frees
// every one of them.
TEST_F(ProductModule, FreesItsGlobalsEveryCycle)
{
    LoadManyTimes(path_, 0, ProductLoadSequence());
}

namespace {

// Copies of the pipe markers header ("PipeEnd" fits in its string object and takes no
// storage): the vocabulary and files 1 and 13 hold the prefix, ten of the files of
// copies hold the markers; the product module adds the host connection's set and one
// set in each of its two module source files.
struct HeaderCopies {
    const wchar_t* module;
    size_t prefixes;
    size_t markerSets;
};
const HeaderCopies ExpectedHeaderCopies[] = {
    {L"constants_probe.dll", 3, 10},
    {L"TAVOWinHook.dll", 6, 13},
};

}  // namespace

TEST_F(ProductModule, CopiesOfThePipeMarkersHeader)
{
    for (const HeaderCopies& expected : ExpectedHeaderCopies) {
        SCOPED_TRACE(Describe({Item::String, expected.module}));
        const CycleResult r = Cycle(InOut(expected.module));
        ASSERT_TRUE(r.unloaded);
        EXPECT_EQ(CountOf(r.loaded, {Item::String, SyncIssuePrefixText}), expected.prefixes);
        EXPECT_EQ(CountOf(r.loaded, {Item::String, PipeMarkerTexts[0]}), expected.markerSets);
        EXPECT_EQ(CountOf(r.loaded, {Item::String, PipeMarkerTexts[1]}), expected.markerSets);
    }
}
