// The drive's path forms, side by side with std::regex_match of the same patterns.
#include "DriveFolderId.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

const auto kFlags = std::regex_constants::ECMAScript | std::regex_constants::icase;

struct Form {
    const wchar_t* head;  // a path that matches the form's fixed part
    std::wregex pattern;
    wchar_t separator;
};

const Form& FormAt(size_t i)
{
    static const Form forms[] = {
        // clang-format off
        {L"D:", std::wregex(L"^[d-z]\\:.*", kFlags), L'\\'},
        {L"\\\\localhost@", std::wregex(L"^\\\\\\\\localhost@.*", kFlags), L'\\'},
        {L"file://localhost@", std::wregex(L"^file\\://localhost@.*", kFlags), L'/'},
    };
    // clang-format on
    return forms[i];
}

// What std::regex_match gives: the separator of the first whole match.
wchar_t RegexSeparator(const std::wstring& path)
{
    for (size_t i = 0; i < 3; ++i) {
        if (std::regex_match(path, FormAt(i).pattern))
            return FormAt(i).separator;
    }
    return 0;
}

void ExpectSameAsRegex(const std::wstring& path)
{
    EXPECT_EQ(DrivePathSeparator(path), RegexSeparator(path)) << testing::PrintToString(path);
}

TEST(DrivePathForms, ShortPathsAnswerLikeRegexMatch)
{
    const std::wstring paths[] = {
        // clang-format off
        L"", L"D", L"D:", L"d:", L"D:\\x", L"z:\\x", L"C:\\Data", L"A:", L"[:", L"D;x", L"DD:", L" D:",
        L"\\\\localhost@", L"\\\\LOCALHOST@SSL\\x", L"\\\\localhost\\x", L"\\\\localhost", L"\\\\otherhost@x",
        L"\\localhost@x", L"//localhost@x", L"file://localhost@", L"FILE://LocalHost@x/y", L"file:/localhost@x",
        L"file://localhost", L"file:\\\\localhost@x", L"file://other@x",
        // Line breaks and separators of lines and paragraphs, after the head and inside it.
        L"D:\n", L"D:\\a\nb", L"D:\\a\r\nb", L"D:\\a\r", L"D:\\a\x2028", L"D:\\a\x2029z", L"D\n:",
        L"\\\\localhost@\n", L"\\\\localhost@x\rx", L"\\\\localhost@x\x2028", L"\\\\localhost@x\x2029",
        L"\\\\local\nhost@x", L"file://localhost@\n", L"file://localhost@x/\r", L"file://localhost@x\x2028",
        L"file://localhost@x\x2029/y", L"\nD:\\x",
        // Characters that "." takes.
        L"D:\\a\tb", L"D:\\a\x0085", L"D:\\a\x000B\x000C", L"D:\\\xD83D\xDE00", L"D:\\\xDC00", L"D:\\\xFEFF",
    };
    // clang-format on
    for (const std::wstring& path : paths)
        ExpectSameAsRegex(path);
    ExpectSameAsRegex(std::wstring(L"D:\\a\0b", 6));
    ExpectSameAsRegex(std::wstring(L"\\\\localhost@\0", 13));
}

TEST(DrivePathForms, EveryCharacterAfterTheHead)
{
    for (size_t i = 0; i < 3; ++i) {
        const std::wstring head = FormAt(i).head;
        for (unsigned c = 0; c <= 0xFFFF; ++c) {
            const wchar_t ch = static_cast<wchar_t>(c);
            ExpectSameAsRegex(head + ch);
            ExpectSameAsRegex(head + L"ab" + ch + L"cd");
        }
    }
}

TEST(DrivePathForms, EveryCharacterAsTheDriveLetter)
{
    for (unsigned c = 0; c <= 0xFFFF; ++c)
        ExpectSameAsRegex(std::wstring(1, static_cast<wchar_t>(c)) + L":\\x");
}

// std::regex_match recurses once per character on ".*" and overflows the stack on
// paths of some thousand characters; paths can be 32,767 characters long.
TEST(DrivePathForms, LongestPathsOfEachForm)
{
    const size_t kLongest = 32767;
    for (size_t i = 0; i < 3; ++i) {
        const std::wstring head = FormAt(i).head;
        const std::wstring plain = head + std::wstring(kLongest - head.size(), L'x');
        ASSERT_EQ(plain.size(), kLongest);
        std::wstring broken = plain;
        broken[kLongest / 2] = L'\n';
        std::wstring endsInBreak = plain;
        endsInBreak.back() = L'\x2029';

        SCOPED_TRACE(testing::PrintToString(head));
        EXPECT_EQ(DrivePathSeparator(plain), FormAt(i).separator);
        EXPECT_EQ(DrivePathSeparator(broken), 0);
        EXPECT_EQ(DrivePathSeparator(endsInBreak), 0);
        EXPECT_EQ(GetDriveFolderId(plain), L"");
        EXPECT_EQ(GetDriveFolderId(broken), L"");
    }
}

}  // namespace
