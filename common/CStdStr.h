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

// The one conversion that a format text takes for a value of type T: %s for a wide
// string, %d for an int. Values of other types cannot be formatted with a loaded text.
template <typename T>
struct FormatConversion;
template <>
struct FormatConversion<const wchar_t*> {
    static constexpr char letter = 's';
};
template <>
struct FormatConversion<wchar_t*> : FormatConversion<const wchar_t*> {
};
template <>
struct FormatConversion<int> {
    static constexpr char letter = 'd';
};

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

    // Formats with entry id as the format text. The entry must hold exactly the
    // conversions of the values, in their order (%s for a wide string, %d for an int;
    // %% anywhere), and what the string hook puts into it prints as it stands. When the
    // entry is found nowhere or its conversions differ, the string is unchanged.
    template <typename... Values>
    CStdStr& FormatResource(UINT id, Values... values)
    {
        static const char conversions[] = {FormatConversion<Values>::letter..., '\0'};
        CStdStr format;
        if (LoadFormat(id, conversions, format))
            Format(format.c_str(), values...);
        return *this;
    }

private:
    // Entry id made a format text for the conversions given (letters, in order): the
    // hook runs on the text between conversions, and every '%' it leaves there is
    // doubled. False when the entry is found nowhere or holds other conversions.
    static bool LoadFormat(UINT id, const char* conversions, CStdStr& format);
};

CStdStr<wchar_t> Formatted(const wchar_t* format, ...);
std::string WideToAnsi(const CStdStr<wchar_t>& text);
