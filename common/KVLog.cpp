#include "KVLog.h"

#include <windows.h>

#include <cwchar>
#include <stdexcept>

#include "Utf8Converter.h"

bool ErrorLoggingEnabled = false;
bool DiagLoggingEnabled = false;
bool PerfLoggingEnabled = false;

namespace {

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
    // The thread's one converter, shared with file reading. It throws on text that is
    // not well-formed and stops short at a trailing lone surrogate; its state starts
    // afresh at every call, so a failure leaves it usable. A thread that cannot have
    // one (no fiber-local slot left, no memory for it) writes the text as for a failure.
    Utf8Converter* converter = nullptr;
    try {
        converter = &ThreadUtf8Converter();
    } catch (const std::exception&) {
    }
    std::string utf8;
    bool converted = false;
    if (converter) {
        try {
            utf8 = converter->to_bytes(text, text + length);
            converted = converter->converted() == length;
        } catch (const std::range_error&) {
        }
    }
    if (converted)
        log << utf8;
    else
        log << "utf8_log_failed: " << AnsiForm(text, length);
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
