#include "KVLog.h"

#include <windows.h>

#include <codecvt>
#include <cwchar>
#include <locale>

bool ErrorLoggingEnabled = false;
bool DiagLoggingEnabled = false;
bool PerfLoggingEnabled = false;

namespace {

using Utf8Converter = std::wstring_convert<std::codecvt_utf8_utf16<wchar_t>>;

// One converter per thread. The error strings keep to_bytes from throwing; a text that
// did not convert whole shows in converted().
Utf8Converter& LogConverter()
{
    thread_local Utf8Converter converter("\x01", L"\x01");
    return converter;
}

// The text up to its first NUL in the ANSI code page; missing characters become the
// code page's default character.
std::string AnsiForm(const wchar_t* text, size_t length)
{
    const int n = static_cast<int>(wcsnlen(text, length));
    if (n == 0)
        return std::string();
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, n, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string buffer(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, n, &buffer[0], bytes, nullptr, nullptr);
    return buffer;
}

}  // namespace

std::ostream& WriteWideToLog(std::ostream& log, const wchar_t* text, size_t length)
{
    if (!text || length == 0)
        return log;
    Utf8Converter& converter = LogConverter();
    const std::string utf8 = converter.to_bytes(text, text + length);
    if (converter.converted() == length) {
        log << utf8;
    } else {
        log << "utf8_log_failed: " << AnsiForm(text, length);
    }
    return log;
}

std::ostream& operator<<(std::ostream& log, const std::wstring& text)
{
    return WriteWideToLog(log, text.data(), text.size());
}

std::ostream& operator<<(std::ostream& log, const wchar_t* text)
{
    if (!text)
        return log;
    return WriteWideToLog(log, text, wcslen(text));
}
