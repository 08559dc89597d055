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

// One converter per thread; the error text marks a failed conversion.
Utf8Converter& LogConverter()
{
    thread_local Utf8Converter converter("\x01", L"\x01");
    return converter;
}

std::string AnsiForm(const wchar_t* text, size_t length)
{
    const std::wstring part(std::wstring(text, length).c_str());
    if (part.empty())
        return std::string();
    const int n = static_cast<int>(part.size());
    std::string buffer(static_cast<size_t>(2 * n + 2), '\0');
    WideCharToMultiByte(CP_ACP, 0, part.c_str(), n, &buffer[0], 2 * n + 2, nullptr, nullptr);
    return std::string(buffer.c_str());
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
