#include "CStdStr.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <memory>

namespace {

// Text up to the first NUL, or the whole text when it holds none.
std::wstring UpToNul(const std::wstring& text)
{
    return std::wstring(text.c_str());
}

const int kLocalBufferChars = 2048;
const int kLocalLimit = kLocalBufferChars - 1;  // results of up to 2,046 characters

// The two formatting passes shared by FormatV and AppendFormat. Returns false when
// nothing is to be written (empty or failed result); otherwise fills result.
bool FormatPasses(const wchar_t* format, va_list args, int heapExtra, std::wstring& result)
{
    va_list measureArgs;
    va_copy(measureArgs, args);
    const int n = _vscwprintf(format, measureArgs);
    va_end(measureArgs);

    va_list formatArgs;
    va_copy(formatArgs, args);
    bool written = false;
    if (n < kLocalLimit) {
        wchar_t buffer[kLocalBufferChars];
        const int k = _vsnwprintf(buffer, kLocalLimit, format, formatArgs);
        if (k > 0) {
            result.assign(buffer, k);
            written = true;
        }
    } else {
        // Heap path: n + 1 + heapExtra characters, zero-filled, limit n + heapExtra.
        std::unique_ptr<wchar_t[]> buffer(new wchar_t[n + 1 + heapExtra]());
        const int r = _vsnwprintf(buffer.get(), n + heapExtra, format, formatArgs);
        const int m = r < 0 ? n : std::min(n, r);
        result.assign(buffer.get(), m);
        written = true;
    }
    va_end(formatArgs);
    return written;
}

}  // namespace

CStdStr<wchar_t>::CStdStr(const wchar_t* text)
{
    if (text)
        assign(text);
}

CStdStr<wchar_t>::CStdStr(const std::wstring& text) : std::wstring(UpToNul(text)) {}

CStdStr<wchar_t>::CStdStr(const CStdStr& other) : std::wstring(UpToNul(other)) {}

CStdStr<wchar_t>::CStdStr(const _bstr_t& text)
{
    // The holder's wide text is its BSTR: take all of it by its stored length.
    const wchar_t* raw = static_cast<const wchar_t*>(text);
    const UINT length = raw ? SysStringLen(const_cast<BSTR>(raw)) : 0;
    if (length > 0)
        assign(raw, length);
}

CStdStr<wchar_t>& CStdStr<wchar_t>::operator=(const CStdStr& other)
{
    if (data() == other.data())
        return *this;
    clear();
    assign(other.c_str());
    return *this;
}

void CStdStr<wchar_t>::FormatV(const wchar_t* format, va_list args)
{
    std::wstring result;
    if (FormatPasses(format, args, 1, result))
        assign(result);
}

CStdStr<wchar_t>& CStdStr<wchar_t>::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
    return *this;
}

CStdStr<wchar_t>& CStdStr<wchar_t>::AppendFormat(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring result;
    const bool written = FormatPasses(format, args, 0, result);
    va_end(args);
    if (written)
        append(result);
    return *this;
}

CStdStr<wchar_t>& CStdStr<wchar_t>::Trim()
{
    TrimLeft();
    return TrimRight();
}

CStdStr<wchar_t>& CStdStr<wchar_t>::TrimLeft()
{
    size_type first = 0;
    while (first < size() && iswspace((*this)[first]))
        ++first;
    erase(0, first);
    return *this;
}

CStdStr<wchar_t>& CStdStr<wchar_t>::TrimRight()
{
    size_type end = size();
    while (end > 0 && iswspace((*this)[end - 1]))
        --end;
    erase(end);
    return *this;
}

void CStdStr<wchar_t>::MakeLower()
{
    if (!empty())
        _wcslwr(&(*this)[0]);
}

void CStdStr<wchar_t>::Replace(const wchar_t* old, const wchar_t* text)
{
    if (!old || !*old)
        return;
    const std::wstring from(old);
    const std::wstring to(text ? text : L"");
    size_type hit = find(from);
    if (hit == npos)
        return;
    // One pass from left to right into a new text: each character is copied once, and
    // the search goes on in the old text, so inserted text is never searched again.
    std::wstring result;
    result.reserve(size());
    size_type done = 0;
    for (; hit != npos; hit = find(from, done)) {
        result.append(*this, done, hit - done);
        result += to;
        done = hit + from.size();
    }
    result.append(*this, done, npos);
    std::wstring::swap(result);
}

std::vector<CStdStr<wchar_t>> CStdStr<wchar_t>::Tokenize(const CStdStr& delimiters) const
{
    std::vector<CStdStr> tokens;
    const std::wstring& delims = delimiters;
    size_type start = find_first_not_of(delims);
    size_type end = start == npos ? npos : find_first_of(delims, start);
    while (start != npos || end != npos) {
        tokens.emplace_back(std::wstring(substr(start, end == npos ? npos : end - start)));
        start = find_first_not_of(delims, end);
        end = start == npos ? npos : find_first_of(delims, start);
    }
    return tokens;
}

bool CStdStr<wchar_t>::StartsWith(const wchar_t* prefix) const
{
    const size_type n = prefix ? wcslen(prefix) : 0;
    if (n > size())
        return false;
    return compare(0, n, prefix ? prefix : L"", n) == 0;
}

wchar_t* CStdStr<wchar_t>::ExtendBuffer(int length)
{
    if (length > 0 && size() < static_cast<size_type>(length))
        resize(static_cast<size_type>(length), L'\0');
    return &(*this)[0];
}

void CStdStr<wchar_t>::TruncateAtNul()
{
    const size_type nul = find(L'\0');
    if (nul != npos)
        erase(nul);
}

CStdStr<wchar_t> Formatted(const wchar_t* format, ...)
{
    CStdStr<wchar_t> result;
    va_list args;
    va_start(args, format);
    result.FormatV(format, args);
    va_end(args);
    return result;
}

std::string WideToAnsi(const CStdStr<wchar_t>& text)
{
    const std::wstring part(text.c_str());
    const int n = static_cast<int>(part.size());
    std::string buffer(static_cast<size_t>(2 * n + 2), '\0');
    // A failed conversion may have written part of the text: none of it is returned.
    if (WideCharToMultiByte(CP_ACP, 0, part.c_str(), n, &buffer[0], 2 * n + 2, nullptr, nullptr) == 0)
        return std::string();
    return std::string(buffer.c_str());
}
