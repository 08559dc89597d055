#include "KVSetting.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace {

// Behaves like GetModuleFileNameW for a module at path: a path that does not fit is
// cut to the buffer and reported with the buffer's size.
struct FakeModulePath {
    std::wstring path;
    std::vector<unsigned long> sizes;

    bool operator()(unsigned long size, wchar_t* buffer)
    {
        sizes.push_back(size);
        const unsigned long n = static_cast<unsigned long>(std::min<size_t>(path.size(), size));
        std::copy(path.begin(), path.begin() + n, buffer);
        if (n < size)
            buffer[n] = L'\0';
        return n != size;
    }
};

std::wstring PathOfLength(size_t length)
{
    std::wstring path = L"C:\\";
    while (path.size() < length)
        path += (path.size() % 50 == 49) ? L'\\' : static_cast<wchar_t>(L'a' + path.size() % 26);
    return path;
}

}  // namespace

TEST(GrowingBuffer, BufferDoublesUntilThePathFits)
{
    struct Case {
        size_t length;
        std::vector<unsigned long> sizes;
    };
    const Case cases[] = {
        {259, {260}},
        {260, {260, 520}},
        {519, {260, 520}},
        {1000, {260, 520, 1040}},
        {32767, {260, 520, 1040, 2080, 4160, 8320, 16640, 33280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        FakeModulePath fake{PathOfLength(c.length), {}};
        const CStdStr<wchar_t> result = GetStringWithGrowingBuffer(std::ref(fake));
        EXPECT_EQ(fake.path, result);
        EXPECT_EQ(c.sizes, fake.sizes);
    }
}

TEST(GrowingBuffer, TextEndsAtTheFirstNulAndBuffersStartZeroed)
{
    bool zeroed = true;
    const CStdStr<wchar_t> result = GetStringWithGrowingBuffer([&](unsigned long size, wchar_t* buffer) {
        zeroed = std::all_of(buffer, buffer + size, [](wchar_t c) { return c == L'\0'; });
        std::fill(buffer, buffer + size, L'x');
        buffer[3] = L'\0';
        return true;
    });
    EXPECT_TRUE(zeroed);
    EXPECT_EQ(L"xxx", result);

    EXPECT_EQ(L"", GetStringWithGrowingBuffer([](unsigned long, wchar_t*) { return true; }));
}

TEST(GrowingBuffer, TextWithoutANulIsBoundedByTheBuffer)
{
    const CStdStr<wchar_t> result = GetStringWithGrowingBuffer([](unsigned long size, wchar_t* buffer) {
        std::fill(buffer, buffer + size, L'y');
        return true;
    });
    EXPECT_EQ(std::wstring(260, L'y'), result);
}

TEST(GrowingBuffer, ACallbackThatNeverSucceedsEndsWithTheAllocationError)
{
    unsigned long last = 0;
    EXPECT_THROW(GetStringWithGrowingBuffer([&](unsigned long size, wchar_t*) {
                     last = size;
                     return false;
                 }),
                 std::bad_alloc);
    EXPECT_GE(last, 260ul << 10);
}

TEST(GrowingBuffer, AnEmptyCallbackRaisesBadFunctionCall)
{
    EXPECT_THROW(GetStringWithGrowingBuffer(std::function<bool(unsigned long, wchar_t*)>()), std::bad_function_call);
}

TEST(ModuleFileName, PathOfTheExecutableAndOfALoadedModule)
{
    wchar_t expected[MAX_PATH * 4] = {};
    ASSERT_NE(0u, GetModuleFileNameW(nullptr, expected, MAX_PATH * 4));
    EXPECT_EQ(expected, KVSetting::GetModuleFileNameSafe(nullptr));

    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    ASSERT_NE(nullptr, kernel);
    ASSERT_NE(0u, GetModuleFileNameW(kernel, expected, MAX_PATH * 4));
    EXPECT_EQ(expected, KVSetting::GetModuleFileNameSafe(kernel));
}

// A copy of a resource-only fixture library loaded from a path of over 600 characters
// on the mapped D: drive: the buffer grows past MAX_PATH until the whole path fits.
TEST(ModuleFileName, PathOfAModuleLoadedFromALongPath)
{
    std::wstring path = L"D:";
    for (wchar_t letter = L'a'; path.size() < 600; ++letter) {
        path += L"\\" + std::wstring(100, letter);
        ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr)) << GetLastError();
    }
    path += L"\\fixture-common.dll";
    ASSERT_TRUE(
        CopyFileW((testsupport::ExecutableFolder() + L"fixtures\\fixture-common.dll").c_str(), path.c_str(), FALSE))
        << GetLastError();

    const HMODULE module = LoadLibraryW(path.c_str());
    ASSERT_NE(nullptr, module) << GetLastError();
    EXPECT_EQ(path, KVSetting::GetModuleFileNameSafe(module));
    FreeLibrary(module);
}

TEST(ModuleFileName, AHandleThatIsNoModuleGivesAnEmptyPath)
{
    static int notAModule = 0;
    EXPECT_EQ(L"", KVSetting::GetModuleFileNameSafe(reinterpret_cast<HINSTANCE>(&notAModule)));
}
