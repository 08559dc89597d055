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

}  // namespace testsupport
