// Registry keys for tests in the test prefix, left as they were found.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

bool RegistryKeyExists(HKEY root, const std::wstring& path);

// The first part of path (a prefix ending before a backslash, or the whole path) that
// does not exist; empty when the whole key exists. Deleting that tree later removes
// exactly what was created below the existing parts.
std::wstring FirstMissingPart(HKEY root, const std::wstring& path);

// Opens a key, creating it and missing parents. On destruction the values set through
// it are deleted, and whatever part of the path it created is removed as a tree.
class TestRegistryKey {
public:
    TestRegistryKey(HKEY root, const std::wstring& path);
    ~TestRegistryKey();
    TestRegistryKey(const TestRegistryKey&) = delete;
    TestRegistryKey& operator=(const TestRegistryKey&) = delete;

    // bytes as given (a string value's NULs are the caller's).
    void SetValue(const std::wstring& name, DWORD type, const void* data, DWORD bytes);
    void SetDword(const std::wstring& name, DWORD value);
    // The text with its terminating NUL.
    void SetString(const std::wstring& name, const std::wstring& text, DWORD type = REG_SZ);
    void DeleteValue(const std::wstring& name);

    // Deletes the key (its tree) now, when this fixture created it; Recreate makes it
    // again, empty.
    void DeleteKey();
    void Recreate();

    HKEY root() const { return root_; }
    const std::wstring& path() const { return path_; }

private:
    void Open();

    HKEY root_;
    std::wstring path_;
    std::wstring createdFrom_;  // first part of the path that did not exist
    HKEY key_ = nullptr;
    std::vector<std::wstring> values_;
};

}  // namespace testsupport
