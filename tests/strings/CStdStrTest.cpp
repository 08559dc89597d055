#include "CStdStr.h"

#include <gtest/gtest.h>

TEST(Format, WideStringsAndNumber)
{
    CStdStr<wchar_t> s;
    s.Format(L"%s\t%s\t%d", L"one", L"two", 5);
    EXPECT_EQ(s, L"one\ttwo\t5");
}

#include "KVLog.h"
#include "TestLogging.h"

TEST(LogFixture, ErrorLineReachesFile)
{
    testsupport::StartTestLogging();
    const size_t mark = testsupport::LogMark();
    KV_LOG_ERROR << "hello " << L"wide \x4e2d" << std::endl;
    const std::string text = testsupport::LogTextSince(mark);
    EXPECT_NE(text.find("] hello wide \xe4\xb8\xad\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" CStdStrTest.cpp:"), std::string::npos) << text;
}
