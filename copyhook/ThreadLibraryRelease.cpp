// What the static thread library takes at every load and never gives back: a TLS index
// (without its release the process runs out of indexes after about a thousand
// load/unload cycles, and the library aborts it at the next load) and the record of
// each thread that used it, with a duplicated thread handle, an event and the thread's
// thread-local data, released only when that thread ends.
//
// The module is linked with --wrap=_imp__TlsAlloc@0: the library's import of TlsAlloc
// (the module's only caller of TlsAlloc) reaches RecordingTlsAlloc, which keeps the
// indexes. ModuleEntry is the module's entry function, around the run time's own: after
// a dynamic unload has run DllMain and every destructor, it releases the unloading
// thread's record and frees the indexes, the last thing the module does. The loader may
// call the TLS callbacks before or after the entry function: at process detach the
// library's callback uses no index (its pool release returns at once).
#include <windows.h>

namespace {

// One index per load (taken at the first thread record); room for more.
const LONG MaxIndexes = 8;
DWORD indexes[MaxIndexes];
volatile LONG indexCount = 0;

DWORD WINAPI RecordingTlsAlloc();

}  // namespace

extern "C" {

// The import's own slot, and the one the library's calls go through instead.
extern DWORD(WINAPI* realTlsAlloc)() asm("___real__imp__TlsAlloc@0");
DWORD(WINAPI* wrappedTlsAlloc)() asm("___wrap__imp__TlsAlloc@0") = RecordingTlsAlloc;

// The thread library's TLS callback (a thread's end: its record released).
extern PIMAGE_TLS_CALLBACK __xl_f;

BOOL WINAPI DllMainCRTStartup(HANDLE instance, DWORD reason, LPVOID reserved);

}  // extern "C"

namespace {

DWORD WINAPI RecordingTlsAlloc()
{
    const DWORD index = realTlsAlloc();
    if (index != TLS_OUT_OF_INDEXES) {
        const LONG slot = InterlockedIncrement(&indexCount) - 1;
        if (slot < MaxIndexes)
            indexes[slot] = index;
    }
    return index;
}

void ReleaseThreadLibrary(HANDLE instance)
{
    // Closes the unloading thread's handle and event and runs its key destructors (its
    // emulated thread-local data), as when a thread ends; nothing when it has no record.
    __xl_f(instance, DLL_THREAD_DETACH, nullptr);
    const LONG count = indexCount < MaxIndexes ? indexCount : MaxIndexes;
    for (LONG i = 0; i < count; ++i)
        TlsFree(indexes[i]);
    indexCount = 0;
}

}  // namespace

extern "C" BOOL WINAPI ModuleEntry(HANDLE instance, DWORD reason, LPVOID reserved)
{
    const BOOL result = DllMainCRTStartup(instance, reason, reserved);
    // A dynamic unload, once (after a load that DllMain failed, the run time undid the
    // load at once and the loader's detach call follows). At process exit (reserved set)
    // nothing: other threads may have stopped mid-call.
    if (reason == DLL_PROCESS_DETACH && !reserved)
        ReleaseThreadLibrary(instance);
    return result;
}
