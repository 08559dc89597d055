#include "KVSetting.h"

#include <cwchar>
#include <memory>
#include <new>

#include "KVException.h"
#include "ProductRegistryNames.h"

// ---------------------------------------------------------------------------
// Language, localised files and the product's resource libraries. The libraries
// are mapped as data for string-table lookup only; the caller owns each handle.
// ---------------------------------------------------------------------------

namespace {

const DWORD ResourceLibraryLoadFlags = LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;

CStdStr<wchar_t> ReadStringSetting(const CStdStr<wchar_t>& name)
{
    return KVSetting::GetInstance()->GetUserString(name, CStdStr<wchar_t>());
}

bool FileExists(const CStdStr<wchar_t>& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// path made absolute against the current folder, as the file system resolves it: the
// file tested is then the file loaded, where the loader would search its own order for
// a relative name. A path that cannot be resolved is returned as it stands.
CStdStr<wchar_t> AbsolutePath(const CStdStr<wchar_t>& path)
{
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    while (size > 0) {
        std::vector<wchar_t> buffer(size, L'\0');
        const DWORD length = GetFullPathNameW(path.c_str(), size, buffer.data(), nullptr);
        if (length == 0)
            break;
        if (length < size)
            return CStdStr<wchar_t>(std::wstring(buffer.data(), length));
        size = length;  // the current folder changed meanwhile
    }
    return path;
}

// The ISO 639 name of a language id, empty when the locale query fails.
CStdStr<wchar_t> IsoLanguageName(LANGID langId)
{
    const int length = GetLocaleInfoW(langId, LOCALE_SISO639LANGNAME, nullptr, 0);
    if (length < 1)
        return CStdStr<wchar_t>();
    std::vector<wchar_t> buffer(static_cast<size_t>(length), L'\0');
    GetLocaleInfoW(langId, LOCALE_SISO639LANGNAME, buffer.data(),
                   TandrelCommon::narrowcasts::narrow<int>(buffer.size()));
    return CStdStr<wchar_t>(std::wstring(buffer.data(), wcsnlen(buffer.data(), buffer.size())));
}

}  // namespace

// "OverrideLangId" as set, else the ISO 639 name of the user's UI language.
CStdStr<wchar_t> GetLanguage()
{
    CStdStr<wchar_t> language = ReadStringSetting(L"OverrideLangId");
    LANGID langId = 0;
    if (language.empty()) {
        langId = GetUserDefaultUILanguage();
        language = IsoLanguageName(langId);
    }

    if (language.empty() || _wcsicmp(language.c_str(), L"en") == 0)
        KV_LOG_DIAG << "Using default language for langId " << langId << ", Lang " << language << std::endl;
    else
        KV_LOG_DIAG << "Using language for langId " << langId << ", Lang " << language << std::endl;
    return language;
}

// Full path of an existing file: <folder><lang>\<base>-<lang>.<ext> first, then, when
// allowed, <folder><base>.<ext>. The folder is the setting settingName names, else
// "InstallDir" as read on the first call in the process; it is used as it stands, so
// its value ends with a backslash. Each form is made absolute against the current
// folder (for an empty or relative folder value) before it is tested. Empty when the
// localised form is missing and the generic form is not allowed; _com_error
// E_INVALIDARG when neither form exists.
CStdStr<wchar_t> LocateLocalisedFile(const CStdStr<wchar_t>& baseName, const CStdStr<wchar_t>& extension,
                                     bool allowGeneric, CStdStr<wchar_t> settingName)
{
    const CStdStr<wchar_t> language = GetLanguage();
    static const CStdStr<wchar_t> installDir = ReadStringSetting(L"InstallDir");

    KV_LOG_DIAG << "Looking in:" << installDir << std::endl;

    auto folder = [&settingName]() -> CStdStr<wchar_t> {
        return settingName.empty() ? installDir : ReadStringSetting(settingName);
    };

    const CStdStr<wchar_t> localised =
        AbsolutePath(folder() + language + L"\\" + baseName + L"-" + language + L"." + extension);
    KV_LOG_DIAG << "Localised location:" << localised << std::endl;
    if (FileExists(localised)) {
        KV_LOG_DIAG << "Found lang specific path to file " << localised << std::endl;
        return localised;
    }
    if (!allowGeneric)
        return CStdStr<wchar_t>();

    const CStdStr<wchar_t> generic = AbsolutePath(folder() + baseName + L"." + extension);
    KV_LOG_DIAG << "Generic location:" << generic << std::endl;
    if (FileExists(generic)) {
        KV_LOG_DIAG << "Found generic path to file " << generic << std::endl;
        return generic;
    }
    KV_LOG_ERROR << "Failed to locate generic path to file " << generic << std::endl;
    throw _com_error(E_INVALIDARG);
}

// The language library of the module moduleName, localised form only; NULL when it
// is missing or does not load. Exceptions reach the caller.
HMODULE LoadLanguageDll(const CStdStr<wchar_t>& moduleName)
{
    const CStdStr<wchar_t> path = LocateLocalisedFile(moduleName, L"dll", false, CStdStr<wchar_t>());
    if (path.empty())
        return nullptr;
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, ResourceLibraryLoadFlags);
    if (module)
        return module;
    KV_LOG_DIAG << "Failed loading language dll " << path << std::endl;
    return nullptr;
}

// The common resource library from the folder the setting settingName names (empty:
// "InstallDir"); NULL on every failure.
HMODULE LoadUsersCommonResources(const CStdStr<wchar_t>& settingName)
{
    try {
        const CStdStr<wchar_t> path = LocateLocalisedFile(L"TAVOCommonResources32", L"dll", true, settingName);
        HMODULE module = LoadLibraryExW(path.c_str(), nullptr, ResourceLibraryLoadFlags);
        if (module)
            return module;
        const DWORD error = GetLastError();
        KV_LOG_ERROR << "Failed loading common resources dll:" << std::hex << error << std::dec << " " << path
                     << std::endl;
        return nullptr;
    } catch (...) {
        HandleInterfaceException("LoadUsersCommonResources", __FILE__, __LINE__);
        return nullptr;
    }
}

// The brand resource library, found as the common one; NULL on every failure.
HMODULE LoadBrandResources(const CStdStr<wchar_t>& settingName)
{
    try {
        const CStdStr<wchar_t> path = LocateLocalisedFile(L"TAVOBrandResources32", L"dll", true, settingName);
        HMODULE module = LoadLibraryExW(path.c_str(), nullptr, ResourceLibraryLoadFlags);
        if (module)
            return module;
        KV_LOG_ERROR << "Failed loading brand resources dll " << path << std::endl;
        return nullptr;
    } catch (...) {
        HandleInterfaceException("LoadBrandResources", __FILE__, __LINE__);
        return nullptr;
    }
}

namespace {

// Both names from the machine key, or both defaults when either cannot be read.
void ReadCompanyAndProduct(CStdStr<wchar_t>& company, CStdStr<wchar_t>& product)
{
    company.assign(260, L'\0');
    product.assign(260, L'\0');
    DWORD size = 260 * sizeof(wchar_t);
    // The machine key holds both names; each is read as REG_SZ only.
    using namespace ProductRegistryNames;
    LONG error = RegGetValueW(HKEY_LOCAL_MACHINE, MachineKey, CompanyValueName.c_str(), RRF_RT_REG_SZ, nullptr,
                              &company[0], &size);
    if (error == ERROR_SUCCESS) {
        size = 260 * sizeof(wchar_t);
        error = RegGetValueW(HKEY_LOCAL_MACHINE, MachineKey, ProductNameValueName.c_str(), RRF_RT_REG_SZ, nullptr,
                             &product[0], &size);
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

void KVSetting::DestroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

// The lock and the keys are released by their holders.
KVSetting::~KVSetting() = default;

KVSetting::KVSetting()
{
    // A construction that throws leaves no instance; its lock goes with it.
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
    CriticalSectionLock lock(lock_);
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
                error =
                    RegQueryValueExW(source.key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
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
    CriticalSectionLock lock(lock_);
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
