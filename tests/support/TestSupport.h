// Helpers shared by the tests.
#pragma once

#include <windows.h>

#include <string>

namespace testsupport {

// Unix folder behind the D: or E: drive that the wrapper mapped for this run
// (empty when the program runs without the wrapper).
std::wstring MappedDriveUnixPath(wchar_t letter);

// A fresh empty folder under the process's temporary folder; removed by the caller.
std::wstring MakeTempFolder(const std::wstring& hint);
void RemoveTree(const std::wstring& path);

void WriteFileBytes(const std::wstring& path, const std::string& bytes);
std::string ReadFileBytesOrEmpty(const std::wstring& path);

// An environment variable's value; empty when it is not set (or longer than 4095 characters).
std::wstring EnvironmentValue(const wchar_t* name);

// Path of the running executable, and its folder with a trailing backslash.
std::wstring ExecutablePath();
std::wstring ExecutableFolder();

// Wide text as UTF-8, for comparing with log text and record lines.
std::string Utf8(const std::wstring& text);

// How often part occurs in text (overlapping occurrences counted).
size_t CountOf(const std::string& text, const std::string& part);

}  // namespace testsupport
