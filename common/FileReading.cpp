#include "FileReading.h"

#include "HandleHolder.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <share.h>
#include <stdexcept>

namespace {

struct StdioFileTraits {
    using handle_type = FILE*;
    static handle_type Invalid() { return nullptr; }
    static int Close(handle_type file) { return fclose(file); }
    static int NothingClosed() { return 0; }
};
using StdioFileHolder = UniqueHandle<StdioFileTraits>;

}  // namespace

std::vector<char> ReadFileBytes(const CStdStr<wchar_t>& path)
{
    // The C runtime's shared open: other handles may read and write the file meanwhile.
    StdioFileHolder file(_wfsopen(path.c_str(), L"rb", _SH_DENYNO));
    if (!file)
        throw static_cast<int>(errno);

    std::vector<char> bytes;
    if (_fseeki64(file.get(), 0, SEEK_END) != 0)
        return bytes;
    const long long size = _ftelli64(file.get());
    if (size <= 0)
        return bytes;
    if (static_cast<unsigned long long>(size) > bytes.max_size())
        throw std::length_error("ReadFileBytes: file too large");
    bytes.resize(static_cast<size_t>(size));
    if (_fseeki64(file.get(), 0, SEEK_SET) == 0)
        fread(bytes.data(), 1, bytes.size(), file.get());  // a short read leaves zeros
    return bytes;
}

namespace {

void WINAPI DestroyThreadConverter(void* converter)
{
    delete static_cast<Utf8Converter*>(converter);
}

// The fiber-local slot that holds each thread's converter. Windows destroys a
// thread's converter when the thread ends, and every remaining one when the slot is
// freed at unload. Not thread_local: with this toolchain, when several threads end
// at once a thread_local object's storage can be freed before its destructor runs.
class ConverterSlot {
public:
    ConverterSlot() : index_(FlsAlloc(DestroyThreadConverter)) {}
    ConverterSlot(const ConverterSlot&) = delete;
    ConverterSlot& operator=(const ConverterSlot&) = delete;
    ~ConverterSlot()
    {
        if (index_ != FLS_OUT_OF_INDEXES)
            FlsFree(index_);
    }
    DWORD Index() const { return index_; }

private:
    DWORD index_;
};

}  // namespace

Utf8Converter& ThreadUtf8Converter()
{
    static const ConverterSlot slot;
    if (slot.Index() == FLS_OUT_OF_INDEXES)
        throw std::runtime_error("ThreadUtf8Converter: no fiber-local slot");
    auto* converter = static_cast<Utf8Converter*>(FlsGetValue(slot.Index()));
    if (!converter) {
        std::unique_ptr<Utf8Converter> created(new Utf8Converter);
        if (!FlsSetValue(slot.Index(), created.get()))
            throw std::runtime_error("ThreadUtf8Converter: fiber-local value not stored");
        converter = created.release();
    }
    return *converter;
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
