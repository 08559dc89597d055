#include "CStdStr.h"

#include "FunctionRedirect.h"
#include "KVLog.h"
#include "TestLogging.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

const std::wstring kWithNul(L"ab\0cd", 5);

std::wstring Repeat(wchar_t c, size_t n)
{
    return std::wstring(n, c);
}

// The Windows C runtime's wide meaning: %s and %c wide, %S and %C narrow.
TEST(Format, WideConversions)
{
    CStdStr<wchar_t> s;
    EXPECT_EQ(&s.Format(L"%s\t%s\t%d", L"one", L"t\x00FCo \x4E2D", 5), &s);
    EXPECT_EQ(s, L"one\tt\x00FCo \x4E2D\t5");
    s.Format(L"%c|%C|%S|%s", L'\x4E2D', 'n', "narrow", L"wide");
    EXPECT_EQ(s, L"\x4E2D|n|narrow|wide");
    EXPECT_EQ(Formatted(L"-%s.%s", L"TAVOWinHook", L"log"), L"-TAVOWinHook.log");
}

// Up to 2,046 characters go through the local buffer, longer ones through the heap.
TEST(Format, WholeTextOnBothSidesOfTheLocalBuffer)
{
    for (size_t n : {1u, 2045u, 2046u, 2047u, 2048u, 5000u, 100000u}) {
        SCOPED_TRACE(n);
        const std::wstring text = Repeat(L'x', n - 1) + L"\x00E9";
        CStdStr<wchar_t> s(L"old");
        s.Format(L"%s", text.c_str());
        EXPECT_EQ(s, text);
        EXPECT_EQ(Formatted(L"%s", text.c_str()), text);
        CStdStr<wchar_t> appended(L"ab");
        appended.AppendFormat(L"%s", text.c_str());
        EXPECT_EQ(appended, L"ab" + text);
        // A number that ends the text exactly at the limit.
        s.Format(L"%s%d", Repeat(L'y', n - 1).c_str(), 7);
        EXPECT_EQ(s, Repeat(L'y', n - 1) + L"7");
    }
}

// An empty or failed result leaves the content as it was.
TEST(Format, EmptyAndFailedResultsKeepTheContent)
{
    const wchar_t* const failing = L"%2147483647d";  // the count overflows an int
    for (const wchar_t* format : {L"%s", failing}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(format)));
        CStdStr<wchar_t> s(L"abc");
        s.Format(format, L"");
        EXPECT_EQ(s, L"abc");
        s.AppendFormat(format, L"");
        EXPECT_EQ(s, L"abc");
        EXPECT_EQ(Formatted(format, L""), L"");
    }
}

TEST(Construction, NulHandlingOfEachForm)
{
    const CStdStr<wchar_t> fromWstring(kWithNul);
    EXPECT_EQ(fromWstring, L"ab");

    CStdStr<wchar_t> holder;
    holder.assign(kWithNul);  // the base's assign keeps all five
    ASSERT_EQ(holder.size(), 5u);
    const CStdStr<wchar_t> copied(holder);
    EXPECT_EQ(copied, L"ab");
    CStdStr<wchar_t> assigned(L"longer old content");
    assigned = holder;
    EXPECT_EQ(assigned, L"ab");

    const _bstr_t bstr(SysAllocStringLen(kWithNul.data(), 5), false);
    EXPECT_EQ(CStdStr<wchar_t>(bstr), kWithNul);
    EXPECT_EQ(CStdStr<wchar_t>(_bstr_t()), L"");
    EXPECT_EQ(CStdStr<wchar_t>(_bstr_t(L"")), L"");

    CStdStr<wchar_t> source = holder;
    source.assign(kWithNul);
    CStdStr<wchar_t> moved(std::move(source));
    EXPECT_EQ(moved, kWithNul);
    CStdStr<wchar_t> moveAssigned;
    moveAssigned = std::move(moved);
    EXPECT_EQ(moveAssigned, kWithNul);

    EXPECT_EQ(CStdStr<wchar_t>(static_cast<const wchar_t*>(nullptr)), L"");
    EXPECT_EQ(CStdStr<wchar_t>(L"text"), L"text");
}

TEST(Construction, SelfAssignmentChangesNothing)
{
    CStdStr<wchar_t> s;
    s.assign(kWithNul);
    CStdStr<wchar_t>& alias = s;
    s = alias;
    EXPECT_EQ(s, kWithNul);
}

TEST(Trim, Table)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* trimmed;
        const wchar_t* left;
        const wchar_t* right;
    };
    const Case cases[] = {
        {L" \t\r\n\v\f ", L"", L"", L""},
        {L"  a b  ", L"a b", L"a b  ", L"  a b"},
        {L"  a  ", L"a", L"a  ", L"  a"},
        {L"abc", L"abc", L"abc", L"abc"},
        {L"", L"", L"", L""},
        {L"\n\x00E9\n", L"\x00E9", L"\x00E9\n", L"\n\x00E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        CStdStr<wchar_t> s(c.text);
        EXPECT_EQ(&s.Trim(), &s);
        EXPECT_EQ(s, c.trimmed);
        EXPECT_EQ(CStdStr<wchar_t>(c.text).TrimLeft(), c.left);
        EXPECT_EQ(CStdStr<wchar_t>(c.text).TrimRight(), c.right);
    }
}

TEST(Tokenize, Table)
{
    struct Case {
        std::wstring text;
        std::wstring delimiters;
        std::vector<std::wstring> tokens;
    };
    const Case cases[] = {
        {L",a,,b,", L",", {L"a", L"b"}},
        {L"", L",", {}},
        {L",,,", L",", {}},
        {L"ab", L"", {L"ab"}},
        {L"a", L",", {L"a"}},
        {L"a b;;c ", L" ;", {L"a", L"b", L"c"}},
        // A token keeps its characters up to a first NUL.
        {std::wstring(L"x,a\0b,y", 7), L",", {L"x", L"a", L"y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        CStdStr<wchar_t> s;
        s.assign(c.text);
        const std::vector<CStdStr<wchar_t>> tokens = s.Tokenize(c.delimiters);
        EXPECT_EQ(std::vector<std::wstring>(tokens.begin(), tokens.end()), c.tokens);
        EXPECT_EQ(s, c.text);
    }
}

TEST(StartsWith, Table)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* prefix;
        bool expected;
    };
    const Case cases[] = {
        {L"abc", L"", true},
        {L"abc", nullptr, true},
        {L"", L"", true},
        {L"ab", L"abc", false},
        {L"abc", L"abc", true},
        {L"abc", L"ab", true},
        {L"FAILURE.x", L"FAILURE.", true},
        {L"FAILURE.x", L"failure.", false},
        {L"xabc", L"abc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        const CStdStr<wchar_t> s(c.text);
        EXPECT_EQ(s.StartsWith(c.prefix), c.expected);
        EXPECT_EQ(s, c.text);
    }
}

TEST(Replace, Table)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* old;
        const wchar_t* by;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"abab", L"ab", L"xaby", L"xabyxaby"},  // the inserted ab is not replaced again
        {L"aab", L"ab", L"b", L"ab"},            // nor an occurrence that the insertion completes
        {L"aaa", L"aa", L"b", L"ba"},
        {L"a-b-c", L"-", nullptr, L"abc"},
        {L"a-b-c", L"-", L"", L"abc"},
        {L"abc", L"", L"x", L"abc"},
        {L"abc", nullptr, L"x", L"abc"},
        {L"AbAB", L"ab", L"x", L"AbAB"},
        {L"!!IDS_BRAND!! and !!IDS_BRAND!!", L"!!IDS_BRAND!!", L"Tandrel", L"Tandrel and Tandrel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        CStdStr<wchar_t> s(c.text);
        s.Replace(c.old, c.by);
        EXPECT_EQ(s, c.expected);
    }
}

// Bytes that the C runtime's memcpy and memmove copy while one is alive, counted
// through this program's own bound imports of them (the string class copies with them).
class CopiedBytes {
public:
    CopiedBytes()
    {
        bytes_ = 0;
        memcpy_ = Function(
            testsupport::RedirectImport(GetModuleHandleW(nullptr), "memcpy", reinterpret_cast<void*>(CountedMemcpy)));
        memmove_ = Function(
            testsupport::RedirectImport(GetModuleHandleW(nullptr), "memmove", reinterpret_cast<void*>(CountedMemmove)));
    }
    ~CopiedBytes()
    {
        if (memcpy_)
            testsupport::RedirectImport(GetModuleHandleW(nullptr), "memcpy", reinterpret_cast<void*>(memcpy_));
        if (memmove_)
            testsupport::RedirectImport(GetModuleHandleW(nullptr), "memmove", reinterpret_cast<void*>(memmove_));
    }
    bool Counting() const { return memcpy_ && memmove_; }
    size_t Bytes() const { return bytes_; }

private:
    using Function = void*(__cdecl*)(void*, const void*, size_t);
    static void* __cdecl CountedMemcpy(void* to, const void* from, size_t n)
    {
        bytes_ += n;
        return memcpy_(to, from, n);
    }
    static void* __cdecl CountedMemmove(void* to, const void* from, size_t n)
    {
        bytes_ += n;
        return memmove_(to, from, n);
    }
    static Function memcpy_;
    static Function memmove_;
    static size_t bytes_;
};
CopiedBytes::Function CopiedBytes::memcpy_ = nullptr;
CopiedBytes::Function CopiedBytes::memmove_ = nullptr;
size_t CopiedBytes::bytes_ = 0;

// One pass: every character of the result is copied a few times at most, however many
// hits there are (replacing hit by hit in place moves the rest of the text every time).
TEST(Replace, CopiesEachCharacterAFewTimesAtMost)
{
    const std::wstring placeholder = L"!!IDS_BRAND_PRODUCTNAME_LONG!!";
    for (const std::wstring& by : {std::wstring(L"Tandrel"), std::wstring(60, L'x'), std::wstring()}) {
        SCOPED_TRACE(by.size());
        std::wstring text, expected;
        for (int i = 0; i < 2000; ++i) {
            text += placeholder + L" text. ";
            expected += by + L" text. ";
        }
        CStdStr<wchar_t> s(text);
        size_t copied = 0;
        {
            CopiedBytes count;
            ASSERT_TRUE(count.Counting());
            s.Replace(placeholder.c_str(), by.c_str());
            copied = count.Bytes();
        }
        EXPECT_EQ(s, expected);
        EXPECT_GT(copied, 0u);
        EXPECT_LE(copied, 4 * (text.size() + expected.size()) * sizeof(wchar_t));
    }
}

TEST(MakeLower, OnlyAToZUpToFirstNul)
{
    CStdStr<wchar_t> path(
        L"C:\\PROGRAM Files\\\x00C4"
        L"B.EXE");
    path.MakeLower();
    EXPECT_EQ(path,
              L"c:\\program files\\\x00C4"
              L"b.exe");

    CStdStr<wchar_t> withNul;
    withNul.assign(std::wstring(L"AB\0CD", 5));
    withNul.MakeLower();
    EXPECT_EQ(withNul, std::wstring(L"ab\0CD", 5));

    CStdStr<wchar_t> empty;
    empty.MakeLower();
    EXPECT_EQ(empty, L"");
}

TEST(Buffer, ExtendWriteTruncate)
{
    CStdStr<wchar_t> s(L"ab");
    wchar_t* storage = s.ExtendBuffer(5);
    EXPECT_EQ(s, std::wstring(L"ab\0\0\0", 5));
    EXPECT_EQ(storage, s.data());
    wcscpy(storage, L"xyz");  // what a Windows call writing into the storage does
    s.TruncateAtNul();
    EXPECT_EQ(s, L"xyz");

    for (int length : {-1, 0, 1, 3}) {
        CStdStr<wchar_t> same(L"abc");
        EXPECT_EQ(same.ExtendBuffer(length), same.data());
        EXPECT_EQ(same, L"abc");
    }
    CStdStr<wchar_t> noNul(L"abc");
    noNul.TruncateAtNul();
    EXPECT_EQ(noNul, L"abc");
}

TEST(WideToAnsi, TextUpToFirstNul)
{
    CStdStr<wchar_t> s;
    s.assign(kWithNul);
    EXPECT_EQ(WideToAnsi(s), "ab");
    EXPECT_EQ(WideToAnsi(CStdStr<wchar_t>()), "");
    EXPECT_EQ(WideToAnsi(CStdStr<wchar_t>(L"TAVOWinHook")), "TAVOWinHook");
    if (GetACP() == 1252) {
        EXPECT_EQ(WideToAnsi(CStdStr<wchar_t>(L"Gr\x00FC\x00DF")), "Gr\xFC\xDF");
        EXPECT_EQ(WideToAnsi(CStdStr<wchar_t>(L"\x4E2D")), "?");
    }
}

// Fails as the call does for a code page that needs more than two bytes per character:
// part of the text written, then ERROR_INSUFFICIENT_BUFFER.
int partialConversions = 0;
int WINAPI PartlyConvertingWideCharToMultiByte(UINT, DWORD, LPCWCH, int, LPSTR out, int outBytes, LPCCH, LPBOOL)
{
    ++partialConversions;
    if (out && outBytes >= 2) {
        out[0] = 'a';
        out[1] = 'b';
    }
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
}

TEST(WideToAnsi, FailedConversionGivesEmptyText)
{
    partialConversions = 0;
    std::string converted = "unset";
    {
        const testsupport::ImportRedirection failing("WideCharToMultiByte",
                                                     reinterpret_cast<void*>(PartlyConvertingWideCharToMultiByte));
        ASSERT_NE(failing.Original(), nullptr);
        converted = WideToAnsi(CStdStr<wchar_t>(L"\x4E2D\x6587\x5B57"));
    }
    EXPECT_EQ(partialConversions, 1);
    EXPECT_EQ(converted, "");
}

}  // namespace

TEST(LogFixture, ErrorLineReachesFile)
{
    testsupport::StartTestLogging();
    const size_t mark = testsupport::LogMark();
    KV_LOG_ERROR << "hello " << L"wide \x4e2d" << std::endl;
    const std::string text = testsupport::LogTextSince(mark);
    EXPECT_NE(text.find("] hello wide \xe4\xb8\xad\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" CStdStrTest.cpp:"), std::string::npos) << text;
}
