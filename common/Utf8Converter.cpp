#include "Utf8Converter.h"

#include <windows.h>

#include <memory>
#include <stdexcept>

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
