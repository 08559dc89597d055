#include "FileReading.h"

#include "HandleHolder.h"
#include "Utf8Converter.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace {

// The C runtime's error number for a failed open, as its own open functions set it.
int OpenErrno(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return ENOENT;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
        return ENOMEM;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_DRIVE_LOCKED:
        return EACCES;
    default:
        return EINVAL;
    }
}

}  // namespace

std::vector<char> ReadFileBytes(const CStdStr<wchar_t>& path)
{
    // Nothing denied to other handles: they may read, write, rename and delete the file
    // while it is read here, so a writer that replaces it by a rename is never refused.
    HandleHolder file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        throw OpenErrno(GetLastError());

    std::vector<char> bytes;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0)
        return bytes;
    if (static_cast<unsigned long long>(size.QuadPart) > bytes.max_size())
        throw std::length_error("ReadFileBytes: file too large");
    bytes.resize(static_cast<size_t>(size.QuadPart));
    // Fewer bytes than the size (the file shrank meanwhile) is a failed read, not a
    // shorter file.
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + done, wanted, &read, nullptr) || read == 0)
            throw static_cast<int>(EIO);
        done += read;
    }
    return bytes;
}

CStdStr<wchar_t> ReadUtf8TextFile(const CStdStr<wchar_t>& path)
{
    const std::vector<char> bytes = ReadFileBytes(path);
    const char* first = bytes.data();
    const char* const last = first + bytes.size();
    if (bytes.size() >= 3 && static_cast<unsigned char>(first[0]) == 0xEF &&
        static_cast<unsigned char>(first[1]) == 0xBB && static_cast<unsigned char>(first[2]) == 0xBF)
        first += 3;
    if (first == last)
        return CStdStr<wchar_t>();

    Utf8Converter& converter = ThreadUtf8Converter();
    const std::wstring text = converter.from_bytes(first, last);
    // libstdc++ returns what it converted before a sequence cut off at the end
    // instead of failing: that is invalid input too.
    if (converter.converted() != static_cast<size_t>(last - first))
        throw std::range_error("ReadUtf8TextFile: incomplete UTF-8 sequence at end of file");
    return CStdStr<wchar_t>(text);
}
