#include "KVException.h"
#include "KVLog.h"
#include "TestLogging.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <comdef.h>
#include <oleauto.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

using TandrelCommon::narrowcasts::narrow;
using TandrelCommon::narrowcasts::narrowing_error;
using testsupport::LogMark;
using testsupport::LogTextSince;
using testsupport::StartTestLogging;
using testsupport::Utf8;

namespace {

struct Outcome {
    HRESULT result;
    std::string log;
};

// Runs throwing inside a catch-all block that hands over to the boundary, as the
// callers do; the line is reported at a caller's file and line.
Outcome ThroughBoundary(const std::function<void()>& throwing)
{
    const size_t mark = LogMark();
    HRESULT result = S_OK;
    try {
        throwing();
    } catch (...) {
        result = HandleInterfaceException("CCaller::Method", "C:\\src\\module\\CallerFile.cpp", 91);
    }
    return Outcome{result, LogTextSince(mark)};
}

// The text of the one error line at CallerFile.cpp:91, without its CRLF.
std::string LineText(const std::string& log)
{
    const std::string marker = " CallerFile.cpp:91] ";
    const size_t at = log.find(marker);
    if (log.empty() || log[0] != 'E' || at == std::string::npos)
        return "<no error line: " + log + ">";
    const size_t end = log.find("\r\n", at);
    if (end == std::string::npos || end + 2 != log.size())
        return "<not one line: " + log + ">";
    return log.substr(at + marker.size(), end - at - marker.size());
}

// A _com_error that carries an error-information object with this description.
_com_error ComErrorWithDescription(HRESULT hr, const wchar_t* description)
{
    ICreateErrorInfo* create = nullptr;
    if (FAILED(CreateErrorInfo(&create)))
        throw std::runtime_error("CreateErrorInfo failed");
    create->SetDescription(const_cast<wchar_t*>(description));
    IErrorInfo* info = nullptr;
    create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info));
    create->Release();
    return _com_error(hr, info);  // takes the reference over
}

struct Case {
    const char* name;
    std::function<void()> throwing;
    HRESULT result;
    std::string text;
};

std::vector<Case> Cases()
{
    const std::string invalidArgMessage = Utf8(_com_error(E_INVALIDARG).ErrorMessage());
    return {
        {"hresult_exception", [] { throw hresult_exception(E_OUTOFMEMORY); }, E_OUTOFMEMORY,
         "CCaller::Method: Caught hresult_exception at interface - 8007000e - hresult_exception"},
        {"std::exception", [] { throw std::range_error("out of range"); }, E_FAIL,
         "CCaller::Method: Caught std::exception at interface - out of range"},
        {"narrowing_error", [] { throw narrowing_error(); }, E_FAIL,
         "CCaller::Method: Caught std::exception at interface - Unknown exception"},
        {"HRESULT", [] { throw static_cast<HRESULT>(E_ACCESSDENIED); }, E_ACCESSDENIED,
         "CCaller::Method: Caught HRESULT at interface - 80070005"},
        {"S_FALSE stays a success", [] { throw static_cast<HRESULT>(S_FALSE); }, S_FALSE,
         "CCaller::Method: Caught HRESULT at interface - 1"},
        {"_com_error without error information", [] { throw _com_error(E_INVALIDARG); }, E_INVALIDARG,
         "CCaller::Method: Caught _com_error at interface - 80070057, desc= msg=" + invalidArgMessage},
        {"_com_error with a description",
         [] { throw ComErrorWithDescription(E_POINTER, L"Zeiger f\x00fcr \x6587\x4ef6 fehlt"); }, E_POINTER,
         "CCaller::Method: Caught _com_error at interface - 80004003, desc=Zeiger f\xc3\xbcr \xe6\x96\x87\xe4\xbb\xb6 "
         "fehlt msg=" +
             Utf8(_com_error(E_POINTER).ErrorMessage())},
        {"a thrown int is no HRESULT", [] { throw 13; }, E_FAIL,
         "CCaller::Method: Caught unknown exception at interface - "},
        {"a thrown pointer",
         [] {
             static int value = 1;
             throw &value;
         },
         E_FAIL, "CCaller::Method: Caught unknown exception at interface - "},
    };
}

}  // namespace

TEST(Boundary, EachKindGivesItsLineAndHresult)
{
    StartTestLogging(true, false);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = ThroughBoundary(c.throwing);
        EXPECT_EQ(c.result, outcome.result);
        EXPECT_EQ(c.text, LineText(outcome.log));
    }
}

TEST(Boundary, WithTheErrorSwitchOffNothingIsWrittenAndTheResultIsTheSame)
{
    StartTestLogging(false, true);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = ThroughBoundary(c.throwing);
        EXPECT_EQ(c.result, outcome.result);
        EXPECT_EQ("", outcome.log);
    }
    StartTestLogging(true, true);
}

TEST(Boundary, ComErrorMessageHasText)
{
    // Guards the expectation above: the system gives a message for E_INVALIDARG.
    EXPECT_FALSE(Utf8(_com_error(E_INVALIDARG).ErrorMessage()).empty());
}

TEST(Narrow, ThrowsExactlyWhenTheValueDoesNotFit)
{
    EXPECT_EQ(0, narrow<int>(uint32_t(0)));
    EXPECT_EQ(2147483647, narrow<int>(uint32_t(2147483647u)));
    EXPECT_THROW(narrow<int>(uint32_t(2147483648u)), narrowing_error);
    EXPECT_THROW(narrow<int>(uint32_t(0xFFFFFFFFu)), narrowing_error);
    EXPECT_EQ(255, narrow<unsigned char>(255));
    EXPECT_THROW(narrow<unsigned char>(256), narrowing_error);
    EXPECT_THROW(narrow<unsigned int>(-1), narrowing_error);
    EXPECT_EQ(-128, narrow<signed char>(-128));
    EXPECT_THROW(narrow<signed char>(-129), narrowing_error);
    EXPECT_THROW(narrow<uint32_t>(int64_t(1) << 32), narrowing_error);

    // Caught as a standard exception too, with the base's text.
    try {
        narrow<int>(uint32_t(0x80000000u));
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ("Unknown exception", e.what());
    }
    narrowing_error copy{narrowing_error()};
    EXPECT_STREQ("Unknown exception", copy.what());
}
