// The system's wide string: std::wstring plus formatting, trimming, splitting and
// string-table loading.
#pragma once

#include <windows.h>
#include <comdef.h>

#include <cstdarg>
#include <string>
#include <vector>

template <typename T>
class CStdStr;

template <>
class CStdStr<wchar_t> : public std::wstring {
public:
    CStdStr() = default;
    CStdStr(const wchar_t* text);
    CStdStr(const std::wstring& text);
    CStdStr(const CStdStr& other);
    CStdStr(CStdStr&& other) noexcept = default;
    CStdStr(const _bstr_t& text);
    explicit CStdStr(UINT id);

    CStdStr& operator=(const CStdStr& other);
    CStdStr& operator=(CStdStr&& other) noexcept = default;

    void FormatV(const wchar_t* format, va_list args);
    CStdStr& Format(const wchar_t* format, ...);
    CStdStr& AppendFormat(const wchar_t* format, ...);

    CStdStr& Trim();
    CStdStr& TrimLeft();
    CStdStr& TrimRight();
    void MakeLower();
    void Replace(const wchar_t* old, const wchar_t* text);
    std::vector<CStdStr> Tokenize(const CStdStr& delimiters) const;
    bool StartsWith(const wchar_t* prefix) const;

    wchar_t* ExtendBuffer(int length);
    void TruncateAtNul();

    // String-table entries (defined with the string loader).
    bool Load(UINT id);
    CStdStr& FormatResource(UINT id, ...);
};

CStdStr<wchar_t> Formatted(const wchar_t* format, ...);
std::string WideToAnsi(const CStdStr<wchar_t>& text);
