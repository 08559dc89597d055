// Registry keys for tests in the test prefix, left as they were found.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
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

// Changes registry values and keys anywhere; the destructor puts every saved value back
// as it was and deletes the keys that did not exist when tracked, newest first.
class RegistryGuard {
public:
    RegistryGuard() = default;
    RegistryGuard(const RegistryGuard&) = delete;
    RegistryGuard& operator=(const RegistryGuard&) = delete;
    ~RegistryGuard();

    // Remembers the part of the key path that does not exist yet (for deletion at the
    // end, whoever creates it meanwhile); creates nothing.
    void TrackKey(HKEY root, const std::wstring& key);
    // Creates the key and every missing level above it.
    void EnsureKey(HKEY root, const std::wstring& key);
    // Remembers a value that something else (a child process) may change; creates the key.
    void Save(HKEY root, const std::wstring& key, const std::wstring& name);
    // Remembers a value without creating its key.
    void SaveValue(HKEY root, const std::wstring& key, const std::wstring& name);
    bool SetDword(HKEY root, const std::wstring& key, const std::wstring& name, DWORD value);
    bool SetString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& value,
                   DWORD type = REG_SZ);
    void DeleteValue(HKEY root, const std::wstring& key, const std::wstring& name);

private:
    struct SavedValue {
        HKEY root;
        std::wstring key;
        std::wstring name;
        bool existed;
        DWORD type;
        std::vector<BYTE> data;
    };
    std::vector<SavedValue> values_;
    std::vector<std::pair<HKEY, std::wstring>> createdKeys_;
};

}  // namespace testsupport
