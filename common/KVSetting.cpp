#include "KVSetting.h"

#include <cwchar>
#include <memory>
#include <new>

// Where the company and product names live (HKLM).
static const _bstr_t ProductRegistryKey(L"SOFTWARE\\TAVO");
static const CStdStr<wchar_t> CompanyValueName(L"Company");
static const CStdStr<wchar_t> ProductNameValueName(L"ProductName");

namespace {

// Both names from the machine key, or both defaults when either cannot be read.
void ReadCompanyAndProduct(CStdStr<wchar_t>& company, CStdStr<wchar_t>& product)
{
    company.assign(260, L'\0');
    product.assign(260, L'\0');
    DWORD size = 260 * sizeof(wchar_t);
    LONG error = RegGetValueW(HKEY_LOCAL_MACHINE, ProductRegistryKey, CompanyValueName.c_str(), RRF_RT_REG_SZ, nullptr,
                              &company[0], &size);
    if (error == ERROR_SUCCESS) {
        size = 260 * sizeof(wchar_t);
        error = RegGetValueW(HKEY_LOCAL_MACHINE, ProductRegistryKey, ProductNameValueName.c_str(), RRF_RT_REG_SZ,
                             nullptr, &product[0], &size);
    }
    if (error != ERROR_SUCCESS) {
        company = L"Tandrel";
        product = L"Tandrel Telorand";
    }
    company.TruncateAtNul();
    product.TruncateAtNul();
}

_bstr_t KeyPath(_bstr_t& cached, const wchar_t* format)
{
    if (cached.length() == 0) {
        CStdStr<wchar_t> company;
        CStdStr<wchar_t> product;
        ReadCompanyAndProduct(company, product);
        cached = _bstr_t(Formatted(format, company.c_str(), product.c_str()).c_str());
    }
    return cached;
}

// The formats hold two backslashes between the parts; the registry reads them as one.
_bstr_t GetSettingsKeyPath()
{
    static _bstr_t path;
    return KeyPath(path, L"SOFTWARE\\\\%s\\\\%s");
}

_bstr_t GetPolicyKeyPath()
{
    static _bstr_t path;
    return KeyPath(path, L"SOFTWARE\\\\Policies\\\\%s\\\\%s");
}

bool IsDeletedKey(LONG error)
{
    return error == ERROR_INVALID_HANDLE || error == ERROR_KEY_DELETED;
}

KVSetting* g_instance = nullptr;

}  // namespace

KVSetting* KVSetting::GetInstance()
{
    // The first call comes from process attach, before any other thread runs here.
    if (!g_instance)
        g_instance = new KVSetting();
    return g_instance;
}

KVSetting::KVSetting()
{
    InitializeCriticalSection(&lock_);

    const _bstr_t settingsPath = GetSettingsKeyPath();
    const _bstr_t policyPath = GetPolicyKeyPath();
    HKEY key = nullptr;

    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, settingsPath, 0, KEY_READ, &key) == ERROR_SUCCESS)
        machineSettingsKey_.reset(key);
    else
        KV_LOG_ERROR << "Failed to get machine settings keys" << std::endl;

    key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, policyPath, 0, KEY_READ, &key) == ERROR_SUCCESS)
        machinePolicyKey_.reset(key);
    else
        KV_LOG_DIAG << "Failed to get machine policy settings keys" << std::endl;

    key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, policyPath, 0, KEY_READ, &key) == ERROR_SUCCESS)
        userPolicyKey_.reset(key);
    else
        KV_LOG_DIAG << "Failed to get user policy settings keys" << std::endl;

    key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, settingsPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr, &key, nullptr) == ERROR_SUCCESS)
        userSettingsKey_.reset(key);
    else
        KV_LOG_ERROR << "Failed to get user settings keys" << std::endl;

    sources_.reserve(4);
    auto add = [this](HKEY root, RegKeyHolder& holder, int source, const _bstr_t& path) {
        if (holder)
            sources_.emplace_back(root, holder.get(), source, CStdStr<wchar_t>(static_cast<const wchar_t*>(path)),
                                  &holder);
    };
    add(HKEY_CURRENT_USER, userPolicyKey_, SettingSourceUserPolicy, policyPath);
    add(HKEY_LOCAL_MACHINE, machinePolicyKey_, SettingSourceMachinePolicy, policyPath);
    add(HKEY_CURRENT_USER, userSettingsKey_, SettingSourceUserSettings, settingsPath);
    add(HKEY_LOCAL_MACHINE, machineSettingsKey_, SettingSourceMachineSettings, settingsPath);
}

LONG KVSetting::ReopenKey(RegistrySource& source)
{
    HKEY key = nullptr;
    const LONG error = RegOpenKeyExW(source.root, source.subKey.c_str(), 0, KEY_READ, &key);
    if (error != ERROR_SUCCESS)
        return error;
    source.owner->reset(key);
    source.key = key;
    return ERROR_SUCCESS;
}

DwordConfigDetails KVSetting::GetUserDwordConfigDetails(const CStdStr<wchar_t>& name, DWORD defaultValue)
{
    CriticalSectionLock lock(&lock_);
    for (RegistrySource& source : sources_) {
        DWORD value = 0;
        DWORD type = 0;
        DWORD size = sizeof value;
        LONG error = RegQueryValueExW(source.key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        if (IsDeletedKey(error)) {
            KV_LOG_DIAG << "GetUserDwordConfigDetails Key Deleted source: " << source.source << std::endl;
            const LONG reopen = ReopenKey(source);
            if (reopen != ERROR_SUCCESS) {
                KV_LOG_ERROR << "Failed to reopen key " << reopen << std::endl;
                error = reopen;
            } else {
                type = 0;
                size = sizeof value;
                error = RegQueryValueExW(source.key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                                         &size);
            }
        }
        if (error == ERROR_SUCCESS) {
            if (type == REG_DWORD) {
                lock.Unlock();
                return DwordConfigDetails{value, source.source};
            }
            KV_LOG_ERROR << "Failed to read dword registry key invalid type " << type << std::endl;
        } else if (error == ERROR_FILE_NOT_FOUND) {
            continue;
        }
        KV_LOG_ERROR << "Error retrieving key: " << name << " from: " << source.source << " error: " << error
                     << std::endl;
    }
    lock.Unlock();
    return DwordConfigDetails{defaultValue, SettingSourceDefault};
}

DWORD KVSetting::GetUserDword(const CStdStr<wchar_t>& name, DWORD defaultValue)
{
    return GetUserDwordConfigDetails(name, defaultValue).value;
}

StringConfigDetails KVSetting::GetUserStringConfigDetails(const CStdStr<wchar_t>& name,
                                                          const CStdStr<wchar_t>& defaultValue)
{
    CriticalSectionLock lock(&lock_);
    for (RegistrySource& source : sources_) {
        CStdStr<wchar_t> text;
        LONG error = ReadRegistryString(source.key, name.c_str(), text);
        if (IsDeletedKey(error)) {
            KV_LOG_DIAG << "GetUserStringConfigDetails Key Deleted source: " << source.source << std::endl;
            const LONG reopen = ReopenKey(source);
            if (reopen != ERROR_SUCCESS) {
                KV_LOG_ERROR << "Failed to reopen key " << reopen << std::endl;
                error = reopen;
            } else {
                error = ReadRegistryString(source.key, name.c_str(), text);
            }
        }
        if (error == ERROR_SUCCESS) {
            StringConfigDetails result(std::move(text), source.source);
            lock.Unlock();
            return result;
        }
        if (error == ERROR_FILE_NOT_FOUND)
            continue;
        KV_LOG_ERROR << "Error retrieving key: " << name << " from: " << source.source << " error: " << error
                     << std::endl;
    }
    StringConfigDetails result(CStdStr<wchar_t>(defaultValue.c_str()), SettingSourceDefault);
    lock.Unlock();
    return result;
}

CStdStr<wchar_t> KVSetting::GetUserString(const CStdStr<wchar_t>& name, const CStdStr<wchar_t>& defaultValue)
{
    return std::move(GetUserStringConfigDetails(name, defaultValue).value);
}

CStdStr<wchar_t> GetStringWithGrowingBuffer(std::function<bool(unsigned long, wchar_t*)> fill)
{
    unsigned long size = 260;
    for (;;) {
        // A byte count beyond 32 bits cannot be allocated.
        if (size > 0xFFFFFFFFul / sizeof(wchar_t))
            throw std::bad_alloc();
        std::unique_ptr<wchar_t[]> buffer(new wchar_t[size]());
        if (fill(size, buffer.get()))
            return CStdStr<wchar_t>(std::wstring(buffer.get(), wcsnlen(buffer.get(), size)));
        size *= 2;
    }
}

CStdStr<wchar_t> KVSetting::GetModuleFileNameSafe(HINSTANCE module)
{
    auto TryGetModuleFileName = [module](unsigned long size, wchar_t* buffer) {
        return GetModuleFileNameW(module, buffer, size) != size;
    };
    return GetStringWithGrowingBuffer(TryGetModuleFileName);
}
