// One small owning holder for every kind of handle (registry key, pipe, find handle,
// library, COM reference): the traits say what "no handle" is and how one is closed.
#pragma once

#include <windows.h>

#include <utility>

template <typename Traits>
class UniqueHandle {
public:
    using handle_type = typename Traits::handle_type;

    UniqueHandle() = default;
    explicit UniqueHandle(handle_type handle) : handle_(handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    ~UniqueHandle() { Close(); }

    handle_type get() const { return handle_; }
    explicit operator bool() const { return handle_ != Traits::Invalid(); }

    // Stores a new handle, closing the one held first.
    void reset(handle_type handle = Traits::Invalid())
    {
        Close();
        handle_ = handle;
    }
    handle_type release()
    {
        handle_type handle = handle_;
        handle_ = Traits::Invalid();
        return handle;
    }
    // Closes the held handle, if any; returns what the close call returned
    // (Traits::NothingClosed() when nothing was held).
    auto Close() -> decltype(Traits::Close(handle_type()))
    {
        if (handle_ == Traits::Invalid())
            return Traits::NothingClosed();
        auto result = Traits::Close(handle_);
        handle_ = Traits::Invalid();
        return result;
    }
    // Address for functions that return a handle through an out parameter; the holder
    // must be empty.
    handle_type* put()
    {
        reset();
        return &handle_;
    }

private:
    handle_type handle_ = Traits::Invalid();
};

// Kernel handles come in two kinds, told apart by the value that stands for none: the
// functions that open files and pipes return INVALID_HANDLE_VALUE when they fail, those
// that open threads, processes, tokens and events return NULL.
struct HandleOrInvalidTraits {
    using handle_type = HANDLE;
    static handle_type Invalid() { return INVALID_HANDLE_VALUE; }
    static BOOL Close(handle_type h) { return CloseHandle(h); }
    static BOOL NothingClosed() { return TRUE; }
};
struct HandleOrNullTraits {
    using handle_type = HANDLE;
    static handle_type Invalid() { return nullptr; }
    static BOOL Close(handle_type h) { return CloseHandle(h); }
    static BOOL NothingClosed() { return TRUE; }
};
struct FindHandleTraits {
    using handle_type = HANDLE;
    static handle_type Invalid() { return INVALID_HANDLE_VALUE; }
    static BOOL Close(handle_type h) { return FindClose(h); }
    static BOOL NothingClosed() { return TRUE; }
};
struct RegKeyTraits {
    using handle_type = HKEY;
    static handle_type Invalid() { return nullptr; }
    static LONG Close(handle_type h) { return RegCloseKey(h); }
    static LONG NothingClosed() { return 0; }
};
// A COM interface pointer: the holder owns one reference and never throws.
template <typename Interface>
struct ComReferenceTraits {
    using handle_type = Interface*;
    static handle_type Invalid() { return nullptr; }
    static ULONG Close(handle_type p) { return p->Release(); }
    static ULONG NothingClosed() { return 0; }
};
struct LibraryTraits {
    using handle_type = HMODULE;
    static handle_type Invalid() { return nullptr; }
    static BOOL Close(handle_type h) { return FreeLibrary(h); }
    static BOOL NothingClosed() { return TRUE; }
};

using HandleHolder = UniqueHandle<HandleOrInvalidTraits>;     // files and pipes
using HandleOrNullHolder = UniqueHandle<HandleOrNullTraits>;  // threads, processes, tokens, events
using FindHandleHolder = UniqueHandle<FindHandleTraits>;
using RegKeyHolder = UniqueHandle<RegKeyTraits>;
using LibraryHolder = UniqueHandle<LibraryTraits>;
template <typename Interface>
using ComHolder = UniqueHandle<ComReferenceTraits<Interface>>;
