#include "DllTestSupport.h"

#include "SettingsKeys.h"
#include "TestRegistry.h"
#include "TestSupport.h"

namespace dlltest {

const wchar_t kClassId[] = L"{2C00AC69-4A0E-409F-AF41-C371263E9519}";
const wchar_t kLibId[] = L"{D7D9FD8B-2252-477C-B84A-0CFF16840FA9}";
const wchar_t kHookKey[] = L"Directory\\shellex\\CopyHookHandlers\\TAVODriveCopyHookHandler";
const wchar_t kClasses[] = L"Software\\Classes\\";

std::wstring OutFolder()
{
    return testsupport::ExecutableFolder();
}
std::wstring DllPath()
{
    return OutFolder() + L"TAVOWinHook.dll";
}

DWORD Regsvr32(const std::wstring& options)
{
    std::wstring command = L"regsvr32.exe /s " + options + L" \"" + DllPath() + L"\"";
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return GetLastError() | 0x80000000u;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return code;
}

std::optional<std::wstring> ReadString(HKEY root, const std::wstring& path, const std::wstring& name)
{
    wchar_t buffer[2048];
    DWORD bytes = sizeof(buffer);
    if (RegGetValueW(root, path.c_str(), name.empty() ? nullptr : name.c_str(), RRF_RT_REG_SZ, nullptr, buffer,
                     &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buffer);
}

bool KeyExists(HKEY root, const std::wstring& path)
{
    return testsupport::RegistryKeyExists(root, path);
}

namespace {

const wchar_t* const kKeptKeys[] = {L"Directory", L"Directory\\shellex", L"Directory\\shellex\\CopyHookHandlers",
                                    L"CLSID"};

bool HasSubKeys(HKEY root, const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD subKeys = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(key);
    return subKeys != 0;
}

}  // namespace

RegistrationGuard::RegistrationGuard()
{
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        const std::wstring classes = kClasses;
        if (root == HKEY_CURRENT_USER && !KeyExists(root, L"Software\\Classes"))
            missing_.emplace_back(root, L"Software\\Classes");
        for (const wchar_t* key : kKeptKeys) {
            if (!KeyExists(root, classes + key))
                missing_.emplace_back(root, classes + key);
        }
    }
}

RegistrationGuard::~RegistrationGuard()
{
    Regsvr32(L"/u");
    Regsvr32(L"/u /n /i:user");
    // Deepest first; only keys that nothing else has filled meanwhile.
    for (auto it = missing_.rbegin(); it != missing_.rend(); ++it) {
        if (!HasSubKeys(it->first, it->second))
            RegDeleteKeyW(it->first, it->second.c_str());
    }
}

DllUserSettings::DllUserSettings(const std::wstring& logFolderHint)
    : logFolder_(testsupport::MakeTempFolder(logFolderHint)), key_(HKEY_CURRENT_USER, testsupport::kSettingsKey)
{
    key_.SetDword(L"TAVO.Log.Error", 1);
    key_.SetString(L"TAVO.LogDir", logFolder_);
}

DllUserSettings::~DllUserSettings()
{
    testsupport::RemoveTree(logFolder_);
}

std::string DllUserSettings::LogText() const
{
    return ReadMatchingFiles(logFolder_ + L"\\TAVO Logs", L"TAVOWinHook-*.log");
}

Exports LoadExports()
{
    Exports exports;
    exports.module = LoadLibraryW(DllPath().c_str());
    if (!exports.module)
        return exports;
    auto get = [&](const char* name) { return reinterpret_cast<void*>(GetProcAddress(exports.module, name)); };
    exports.canUnloadNow = reinterpret_cast<decltype(exports.canUnloadNow)>(get("DllCanUnloadNow"));
    exports.getClassObject = reinterpret_cast<decltype(exports.getClassObject)>(get("DllGetClassObject"));
    exports.registerServer = reinterpret_cast<decltype(exports.registerServer)>(get("DllRegisterServer"));
    exports.unregisterServer = reinterpret_cast<decltype(exports.unregisterServer)>(get("DllUnregisterServer"));
    exports.install = reinterpret_cast<decltype(exports.install)>(get("DllInstall"));
    return exports;
}

void WriteDriveFolders()
{
    const struct {
        const wchar_t* folder;
        const char* id;
    } markers[] = {{L"D:\\Projects", "folder-projects"}, {L"D:\\Archive", "folder-archive"}};
    for (const auto& m : markers) {
        CreateDirectoryW(m.folder, nullptr);
        testsupport::WriteFileBytes(std::wstring(m.folder) + L"\\.tandrel-drive-folder-id", m.id);
    }
}

std::string ReadMatchingFiles(const std::wstring& folder, const std::wstring& pattern)
{
    std::string text;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\" + pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return text;
    do {
        text += testsupport::ReadFileBytesOrEmpty(folder + L"\\" + data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return text;
}

}  // namespace dlltest
