// Tests that count heap allocations: this program replaces the global operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "DriveFolderId.h"
#include "FileReading.h"
#include "Utf8Converter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {
std::atomic<long> g_allocations{0};
std::atomic<long> g_live{0};
}  // namespace

void* operator new(size_t size)
{
    if (void* p = std::malloc(size ? size : 1)) {
        ++g_allocations;
        ++g_live;
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](size_t size)
{
    return operator new(size);
}
void operator delete(void* p) noexcept
{
    if (p) {
        --g_live;
        std::free(p);
    }
}
void operator delete[](void* p) noexcept
{
    operator delete(p);
}
void operator delete(void* p, size_t) noexcept
{
    operator delete(p);
}
void operator delete[](void* p, size_t) noexcept
{
    operator delete(p);
}

namespace {

template <typename Fn>
long AllocationsOf(Fn fn)
{
    const long before = g_allocations;
    fn();
    return g_allocations - before;
}

// Must be the first use of GetDriveFolderId in this program.
TEST(GetDriveFolderId, EmptyPathBuildsNoPattern)
{
    const CStdStr<wchar_t> empty;
    const CStdStr<wchar_t> offDrive(L"C:\\Data");
    EXPECT_EQ(AllocationsOf([&] { EXPECT_EQ(GetDriveFolderId(empty), L""); }), 0);
    // The first call with a path builds the patterns; later calls only match.
    const long first = AllocationsOf([&] { EXPECT_EQ(GetDriveFolderId(offDrive), L""); });
    const long later = AllocationsOf([&] { EXPECT_EQ(GetDriveFolderId(offDrive), L""); });
    EXPECT_GT(first, later + 20);
    EXPECT_EQ(AllocationsOf([&] { EXPECT_EQ(GetDriveFolderId(empty), L""); }), 0);
}

TEST(ThreadUtf8Converter, EndedThreadsReleaseTheirConverters)
{
    ThreadUtf8Converter();
    const long before = g_live;
    const int kThreads = 200;
    for (int round = 0; round < kThreads / 20; ++round) {
        std::thread threads[20];
        for (std::thread& thread : threads)
            thread = std::thread([] { EXPECT_EQ(ThreadUtf8Converter().from_bytes("\xC3\xA4"), L"\x00E4"); });
        for (std::thread& thread : threads)
            thread.join();
    }
    EXPECT_LT(g_live - before, kThreads);
}

}  // namespace
