// The UTF-8 to UTF-16 converter of each thread, shared by the log writer and file
// reading.
#pragma once

#include <codecvt>
#include <locale>
#include <string>

using Utf8Converter = std::wstring_convert<std::codecvt_utf8_utf16<wchar_t>>;

// The calling thread's UTF-8 converter (no replacement texts: bad input throws),
// created on the thread's first call. Throws std::runtime_error when the thread's slot
// for it cannot be had.
Utf8Converter& ThreadUtf8Converter();
