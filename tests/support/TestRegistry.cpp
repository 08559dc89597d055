#include "TestRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace testsupport {

bool RegistryKeyExists(HKEY root, const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::wstring FirstMissingPart(HKEY root, const std::wstring& path)
{
    size_t end = 0;
    while (end != std::wstring::npos) {
        end = path.find(L'\\', end + 1);
        const std::wstring part = path.substr(0, end);
        if (!RegistryKeyExists(root, part))
            return part;
    }
    return std::wstring();
}

TestRegistryKey::TestRegistryKey(HKEY root, const std::wstring& path)
    : root_(root), path_(path), createdFrom_(FirstMissingPart(root, path))
{
    Open();
}

TestRegistryKey::~TestRegistryKey()
{
    if (key_) {
        for (const std::wstring& name : values_)
            RegDeleteValueW(key_, name.c_str());
        RegCloseKey(key_);
    }
    if (!createdFrom_.empty())
        RegDeleteTreeW(root_, createdFrom_.c_str());
}

void TestRegistryKey::Open()
{
    const LONG error = RegCreateKeyExW(root_, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                       nullptr, &key_, nullptr);
    if (error != ERROR_SUCCESS)
        throw std::runtime_error("cannot create test registry key, error " + std::to_string(error));
}

void TestRegistryKey::SetValue(const std::wstring& name, DWORD type, const void* data, DWORD bytes)
{
    const LONG error = RegSetValueExW(key_, name.c_str(), 0, type, static_cast<const BYTE*>(data), bytes);
    if (error != ERROR_SUCCESS)
        throw std::runtime_error("cannot set test registry value, error " + std::to_string(error));
    if (std::find(values_.begin(), values_.end(), name) == values_.end())
        values_.push_back(name);
}

void TestRegistryKey::SetDword(const std::wstring& name, DWORD value)
{
    SetValue(name, REG_DWORD, &value, sizeof value);
}

void TestRegistryKey::SetString(const std::wstring& name, const std::wstring& text, DWORD type)
{
    SetValue(name, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void TestRegistryKey::DeleteValue(const std::wstring& name)
{
    RegDeleteValueW(key_, name.c_str());
    values_.erase(std::remove(values_.begin(), values_.end(), name), values_.end());
}

void TestRegistryKey::DeleteKey()
{
    if (createdFrom_.empty())
        throw std::logic_error("a key that existed before the test is not deleted");
    if (key_)
        RegCloseKey(key_);
    key_ = nullptr;
    values_.clear();
    RegDeleteTreeW(root_, path_.c_str());
}

void TestRegistryKey::Recreate()
{
    if (!key_)
        Open();
}

RegistryGuard::~RegistryGuard()
{
    for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(it->root, it->key.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
            continue;
        if (it->existed)
            RegSetValueExW(key, it->name.c_str(), 0, it->type, it->data.data(), static_cast<DWORD>(it->data.size()));
        else
            RegDeleteValueW(key, it->name.c_str());
        RegCloseKey(key);
    }
    for (auto it = createdKeys_.rbegin(); it != createdKeys_.rend(); ++it)
        RegDeleteTreeW(it->first, it->second.c_str());
}

void RegistryGuard::TrackKey(HKEY root, const std::wstring& key)
{
    const std::wstring missing = FirstMissingPart(root, key);
    if (!missing.empty())
        createdKeys_.emplace_back(root, missing);
}

void RegistryGuard::EnsureKey(HKEY root, const std::wstring& key)
{
    TrackKey(root, key);
    HKEY created = nullptr;
    if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ, nullptr, &created, nullptr) ==
        ERROR_SUCCESS)
        RegCloseKey(created);
}

void RegistryGuard::Save(HKEY root, const std::wstring& key, const std::wstring& name)
{
    EnsureKey(root, key);
    SaveValue(root, key, name);
}

void RegistryGuard::SaveValue(HKEY root, const std::wstring& key, const std::wstring& name)
{
    SavedValue saved{root, key, name, false, 0, {}};
    DWORD size = 0;
    if (RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &saved.type, nullptr, &size) ==
        ERROR_SUCCESS) {
        saved.data.resize(size);
        saved.existed = RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &saved.type,
                                     saved.data.data(), &size) == ERROR_SUCCESS;
        saved.data.resize(size);
    }
    values_.push_back(saved);
}

bool RegistryGuard::SetDword(HKEY root, const std::wstring& key, const std::wstring& name, DWORD value)
{
    Save(root, key, name);
    return RegSetKeyValueW(root, key.c_str(), name.c_str(), REG_DWORD, &value, sizeof value) == ERROR_SUCCESS;
}

bool RegistryGuard::SetString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& value,
                              DWORD type)
{
    Save(root, key, name);
    return RegSetKeyValueW(root, key.c_str(), name.c_str(), type, value.c_str(),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

void RegistryGuard::DeleteValue(HKEY root, const std::wstring& key, const std::wstring& name)
{
    SaveValue(root, key, name);
    RegDeleteKeyValueW(root, key.c_str(), name.c_str());
}

}  // namespace testsupport
