#include "KVLog.h"
#include "CStdStr.h"
#include "TestLogging.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using testsupport::LogMark;
using testsupport::LogTextSince;
using testsupport::StartTestLogging;

namespace {

// The text one error line adds after its prefix, without the CRLF.
template <typename Write>
std::string ErrorLineText(Write write)
{
    StartTestLogging(true, true);
    const size_t mark = LogMark();
    KV_LOG_ERROR << "[" << write << "]" << std::endl;
    const std::string text = LogTextSince(mark);
    const size_t open = text.find("] [");
    const size_t close = text.rfind("]\r\n");
    if (open == std::string::npos || close == std::string::npos || close < open + 2)
        return "<no line: " + text + ">";
    return text.substr(open + 3, close - open - 3);
}

struct WideCase {
    const char* name;
    std::wstring text;
    std::string expected;
};

}  // namespace

TEST(LogText, WideTextGoesInAsUtf8OrTheAnsiFallback)
{
    const WideCase cases[] = {
        {"ascii", L"C:\\Users\\docs", "C:\\Users\\docs"},
        {"CJK path", L"D:\\\x6587\x4ef6\\\x8cc7\x6599", "D:\\\xe6\x96\x87\xe4\xbb\xb6\\\xe8\xb3\x87\xe6\x96\x99"},
        {"umlaut", L"M\x00fcller", "M\xc3\xbcller"},
        {"surrogate pair", L"a\xd83d\xde00z", "a\xf0\x9f\x98\x80z"},
        {"lone high surrogate in the middle", L"ab\xd800yz", "utf8_log_failed: ab?yz"},
        {"lone high surrogate at the end", L"abc\xd800", "utf8_log_failed: abc?"},
        {"empty", L"", ""},
    };
    for (const WideCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, ErrorLineText(c.text));
        EXPECT_EQ(c.expected, ErrorLineText(c.text.c_str()));
        EXPECT_EQ(c.expected, ErrorLineText(CStdStr<wchar_t>(c.text.c_str())));
    }
}

TEST(LogText, ConverterStaysUsableAfterAFailedText)
{
    EXPECT_EQ("utf8_log_failed: x?", ErrorLineText(L"x\xd800"));
    EXPECT_EQ("\xe4\xb8\xad", ErrorLineText(L"\x4e2d"));
}

TEST(LogText, NullAndEmptyWideTextAddNothing)
{
    const wchar_t* null = nullptr;
    EXPECT_EQ("", ErrorLineText(null));
    EXPECT_EQ("", ErrorLineText(std::wstring()));
    EXPECT_EQ("", ErrorLineText(CStdStr<wchar_t>()));
    EXPECT_EQ("", ErrorLineText(L""));
}

TEST(LogText, CountBoundsTheTextAndNulsInsideAStdStringAreKept)
{
    struct Case {
        const char* name;
        std::wstring text;
        size_t count;
        std::string expected;
    };
    const Case cases[] = {
        {"count shorter than the text", L"abcdef", 3, "abc"},
        {"NUL inside", std::wstring(L"a\0b", 3), 3, std::string("a\0b", 3)},
        {"fallback stops at the first NUL", std::wstring(L"a\xd800\0b", 4), 4, "utf8_log_failed: a?"},
        {"zero count", L"abc", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream log;
        EXPECT_EQ(&log, &WriteWideToLog(log, c.text.data(), c.count));
        EXPECT_EQ(c.expected, log.str());
    }
    std::ostringstream whole;
    whole << std::wstring(L"x\0y", 3);
    EXPECT_EQ(std::string("x\0y", 3), whole.str());
}

namespace {
int g_evaluations = 0;
const char* Counted()
{
    ++g_evaluations;
    return "counted";
}
}  // namespace

TEST(LogStatements, SwitchesGateTheLinesAndAnOffSwitchComputesNothing)
{
    struct Case {
        bool error;
        bool diag;
        bool errorLine;
        bool diagLine;
    };
    const Case cases[] = {
        {false, false, false, false},
        {true, false, true, false},
        {false, true, false, true},
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "error " << c.error << ", diag " << c.diag);
        StartTestLogging(c.error, c.diag);
        g_evaluations = 0;
        const size_t mark = LogMark();
        KV_LOG_ERROR << "error statement " << Counted() << std::endl;
        KV_LOG_DIAG << "diag statement " << Counted() << std::endl;
        const std::string text = LogTextSince(mark);
        EXPECT_EQ(c.errorLine, text.find("error statement counted") != std::string::npos) << text;
        EXPECT_EQ(c.diagLine, text.find("diag statement counted") != std::string::npos) << text;
        EXPECT_EQ(int(c.errorLine) + int(c.diagLine), g_evaluations);
    }
}

TEST(LogStatements, StatementFormsNestUnderIfElse)
{
    StartTestLogging(true, true);
    const size_t mark = LogMark();
    bool elseTaken = false;
    if (mark == size_t(-1))
        KV_LOG_ERROR << "never" << std::endl;
    else
        elseTaken = true;
    EXPECT_TRUE(elseTaken);
    EXPECT_EQ("", LogTextSince(mark));
}

TEST(LogStatements, LineFormatIsSeverityMonthDayTimeThreadFileAndLine)
{
    StartTestLogging(true, true);
    const size_t mark = LogMark();
    KV_LOG_ERROR << "an error line" << std::endl;
    const int errorLine = __LINE__ - 1;
    KV_LOG_DIAG << "a diagnostic line" << std::endl;
    const int diagLine = __LINE__ - 1;
    const std::string text = LogTextSince(mark);

    const std::string prefix = R"(\d{4} \d\d:\d\d:\d\d\.\d{6} [ \d]{4}\d+ LogTextTest\.cpp:)";
    const std::regex expected("E" + prefix + std::to_string(errorLine) + R"(\] an error line\r\n)" + "W" + prefix +
                              std::to_string(diagLine) + R"(\] a diagnostic line\r\n)");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST(LogStatements, DiagnosticLinesFollowTheModuleVerbosity)
{
    StartTestLogging(true, true);
    struct Case {
        int level;
        bool written;
    };
    const Case cases[] = {{0, false}, {1, true}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        google::SetVLOGLevel("LogTextTest", c.level);
        const size_t mark = LogMark();
        KV_LOG_DIAG << "verbosity probe" << std::endl;
        EXPECT_EQ(c.written, LogTextSince(mark).find("verbosity probe") != std::string::npos);
    }
    google::SetVLOGLevel("LogTextTest", 1);
}

TEST(LogText, ThreadsThatWriteWideTextAndEndTogether)
{
    // Each thread gets its own converter, destroyed when the thread ends.
    StartTestLogging(true, true);
    const size_t mark = LogMark();
    for (int round = 0; round < 20; ++round) {
        const HANDLE start = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::vector<std::thread> threads;
        for (int i = 0; i < 16; ++i)
            threads.emplace_back([start] {
                WaitForSingleObject(start, INFINITE);
                KV_LOG_ERROR << "thread text " << L"\x6587\x4ef6" << std::endl;
            });
        SetEvent(start);
        for (std::thread& thread : threads)
            thread.join();
        CloseHandle(start);
    }
    const std::string text = LogTextSince(mark);
    size_t count = 0;
    for (size_t at = text.find("thread text \xe6\x96\x87\xe4\xbb\xb6\r\n"); at != std::string::npos;
         at = text.find("thread text \xe6\x96\x87\xe4\xbb\xb6\r\n", at + 1))
        ++count;
    EXPECT_EQ(20u * 16u, count);
}
