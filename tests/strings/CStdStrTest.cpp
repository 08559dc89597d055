#include "CStdStr.h"

#include <gtest/gtest.h>

TEST(Format, WideStringsAndNumber)
{
    CStdStr<wchar_t> s;
    s.Format(L"%s\t%s\t%d", L"one", L"two", 5);
    EXPECT_EQ(s, L"one\ttwo\t5");
}
