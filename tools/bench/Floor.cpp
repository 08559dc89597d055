// The floor of the load cost: a DLL built as TAVOWinHook.dll is (the static C++ run time
// with iostreams) whose DllMain loads the three resource libraries as data files from
// its own folder, and frees them when it is unloaded.
#include <windows.h>

#include <iostream>
#include <sstream>
#include <string>

namespace {

std::ostringstream LoadNote;  // the run time's streams are built at load
HMODULE Libraries[3];

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[MAX_PATH];
        const std::wstring module(path, GetModuleFileNameW(instance, path, MAX_PATH));
        const std::wstring folder = module.substr(0, module.rfind(L'\\') + 1);
        const wchar_t* const names[] = {L"TAVOBrandResources32.dll", L"TAVOCommonResources32.dll",
                                        L"en\\TAVOWinHook-en.dll"};
        for (int i = 0; i < 3; ++i) {
            Libraries[i] = LoadLibraryExW((folder + names[i]).c_str(), nullptr,
                                          LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
            LoadNote << (Libraries[i] ? 1 : 0);
        }
    } else if (reason == DLL_PROCESS_DETACH && !reserved) {
        for (HMODULE& library : Libraries) {
            if (library)
                FreeLibrary(library);
            library = nullptr;
        }
    }
    return TRUE;
}
