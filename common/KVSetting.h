// The registry settings reader: a setting is looked up in user policy, machine policy,
// user settings and machine settings, in that order; the first usable value wins.
#pragma once

#include <windows.h>
#include <comdef.h>

#include <cwchar>
#include <functional>
#include <vector>

#include "CStdStr.h"
#include "CriticalSection.h"
#include "HandleHolder.h"
#include "KVLog.h"

// Which key supplied a value; the caller's default is 4.
enum SettingSource {
    SettingSourceUserPolicy = 0,
    SettingSourceMachinePolicy = 1,
    SettingSourceUserSettings = 2,
    SettingSourceMachineSettings = 3,
    SettingSourceDefault = 4,
};

struct DwordConfigDetails {
    DWORD value;
    int source;
};

struct StringConfigDetails {
    StringConfigDetails(CStdStr<wchar_t>&& text, int source) : value(std::move(text)), source(source) {}

    CStdStr<wchar_t> value;
    int source;
};

class KVSetting {
public:
    // The process-wide reader, created on the first call.
    static KVSetting* GetInstance();
    // Destroys the reader (its keys closed, its lock deleted) when the module is
    // unloaded from a process that goes on; a later GetInstance builds a new one.
    static void DestroyInstance();

    DwordConfigDetails GetUserDwordConfigDetails(const CStdStr<wchar_t>& name, DWORD defaultValue);
    DWORD GetUserDword(const CStdStr<wchar_t>& name, DWORD defaultValue);
    StringConfigDetails GetUserStringConfigDetails(const CStdStr<wchar_t>& name, const CStdStr<wchar_t>& defaultValue);
    CStdStr<wchar_t> GetUserString(const CStdStr<wchar_t>& name, const CStdStr<wchar_t>& defaultValue);

    // Full path of a loaded module (NULL: the process's executable); empty on failure.
    static CStdStr<wchar_t> GetModuleFileNameSafe(HINSTANCE module);

    KVSetting(const KVSetting&) = delete;
    KVSetting& operator=(const KVSetting&) = delete;

private:
    struct RegistrySource {
        RegistrySource(HKEY root, HKEY key, int source, CStdStr<wchar_t>&& subKey, RegKeyHolder* owner)
            : root(root), key(key), source(source), subKey(std::move(subKey)), owner(owner)
        {
        }

        HKEY root;
        HKEY key;  // the owner's handle; not closed here
        int source;
        CStdStr<wchar_t> subKey;
        RegKeyHolder* owner;
    };

    KVSetting();
    ~KVSetting();

    // Opens the source's key again (read access) after it was deleted; on success the
    // new handle replaces the old one in the holder and the source.
    static LONG ReopenKey(RegistrySource& source);

    std::vector<RegistrySource> sources_;
    RegKeyHolder machineSettingsKey_;
    RegKeyHolder machinePolicyKey_;
    RegKeyHolder userSettingsKey_;
    RegKeyHolder userPolicyKey_;
    CriticalSection lock_;
};

// Offers zeroed buffers of 260, 520, 1040... characters to fill until it returns true;
// the result is the buffer's text up to its first NUL.
CStdStr<wchar_t> GetStringWithGrowingBuffer(std::function<bool(unsigned long, wchar_t*)> fill);

// Environment variables in text expanded; undefined ones stay as written.
inline CStdStr<wchar_t> ExpandEnvironment(const CStdStr<wchar_t>& text)
{
    if (text.empty())
        return CStdStr<wchar_t>();
    const DWORD length = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (length == 0) {
        const DWORD error = GetLastError();
        KV_LOG_ERROR << "Failed expanding string " << error << std::endl;
        return CStdStr<wchar_t>(text.c_str());
    }
    std::vector<wchar_t> buffer(length, L'\0');
    ExpandEnvironmentStringsW(text.c_str(), buffer.data(), length);
    return CStdStr<wchar_t>(std::wstring(buffer.data(), wcsnlen(buffer.data(), length)));
}

// Reads a REG_SZ, REG_EXPAND_SZ (expanded) or REG_MULTI_SZ (first string) value of any
// length in at most two queries. Returns a Win32 error code; a value of another type
// is logged and reported as ERROR_FILE_NOT_FOUND.
inline LONG ReadRegistryString(HKEY key, const wchar_t* valueName, CStdStr<wchar_t>& text)
{
    text.clear();
    auto isString = [](DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; };
    auto takeText = [&text](const std::vector<wchar_t>& buffer, DWORD type) {
        text = CStdStr<wchar_t>(std::wstring(buffer.data(), wcsnlen(buffer.data(), buffer.size())));
        if (type == REG_EXPAND_SZ)
            text = ExpandEnvironment(text);
    };

    // The size counts bytes: the first query fills at most half of the 260 characters,
    // so the text always ends with a NUL inside the buffer.
    std::vector<wchar_t> buffer(260, L'\0');
    DWORD type = 0;
    DWORD size = 260;
    LONG error = RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    if (error == ERROR_SUCCESS) {
        if (!isString(type)) {
            KV_LOG_ERROR << "Failed to read string registry key with name '" << valueName << "' invalid type " << type
                         << std::endl;
            return ERROR_FILE_NOT_FOUND;
        }
        takeText(buffer, type);
        return ERROR_SUCCESS;
    }
    if (error != ERROR_MORE_DATA)
        return error;

    const DWORD count = size + 1;
    buffer.assign(count, L'\0');
    size = count;
    type = 0;
    error = RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    if (error != ERROR_SUCCESS)
        return error;
    if (!isString(type)) {
        KV_LOG_ERROR << "Failed to read string registry key invalid type " << type << std::endl;
        return ERROR_FILE_NOT_FOUND;
    }
    takeText(buffer, type);
    return ERROR_SUCCESS;
}

// Language, localised files and the product's resource libraries.

// The language code: "OverrideLangId" as set, else the ISO 639 name of the user's UI
// language (may be empty).
CStdStr<wchar_t> GetLanguage();

// Path of an existing file, localised form first (<folder><lang>\<base>-<lang>.<ext>),
// then, when allowGeneric, the generic one (<folder><base>.<ext>). The folder is the
// string setting settingName, or the "InstallDir" value read once per process when the
// name is empty; a relative path is made absolute against the current folder before it
// is tested. Empty when only the localised form is allowed and it is missing;
// throws _com_error E_INVALIDARG when neither form exists.
CStdStr<wchar_t> LocateLocalisedFile(const CStdStr<wchar_t>& baseName, const CStdStr<wchar_t>& extension,
                                     bool allowGeneric, CStdStr<wchar_t> settingName);

// Resource libraries mapped as data (the caller owns the handle); NULL when absent or not loadable.
// The language library passes exceptions on; the other two never throw.
HMODULE LoadLanguageDll(const CStdStr<wchar_t>& moduleName);
HMODULE LoadUsersCommonResources(const CStdStr<wchar_t>& settingName);
HMODULE LoadBrandResources(const CStdStr<wchar_t>& settingName);
