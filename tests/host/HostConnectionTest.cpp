// The sync-host pipe client against the real test sync host process.
#include "KVHostConnection.h"

#include "SyncHostTestSupport.h"
#include "TestLogging.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new SyncHostTestEnvironment);

struct Outcome {
    bool failed;
    std::wstring text;
};

Outcome Send(const std::wstring& first, const std::wstring& second, int operation)
{
    try {
        return {false, KVHostConnection::CopyCreateMoveItem(first, second, operation)};
    } catch (CStdStr<wchar_t>* error) {
        const std::unique_ptr<CStdStr<wchar_t>> owned(error);
        return {true, *owned};
    }
}

std::wstring Pattern(size_t length)
{
    std::wstring text(length, L'a');
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<wchar_t>(L'a' + i % 26);
    return text;
}

}  // namespace

TEST(HostRequestTest, FramesCopyAndDeleteRequestsAsUtf16WithTheirTerminator)
{
    struct Case {
        const char* name;
        std::wstring first;
        std::wstring second;
        int operation;
        std::wstring text;  // the request before its NUL
    };
    const std::vector<Case> cases = {
        {"copy", L"S", L"T", 0, L"PipeStartE S\tT\t0PipeEnd"},
        {"delete", L"S", L"", 5, L"PipeStartE S\t\t5PipeEnd"},
        {"identities outside ASCII", L"Gr\u00f6\u00dfe-\u65e5\u672c", L"\U0001F600", 0,
         L"PipeStartE Gr\u00f6\u00dfe-\u65e5\u672c\t\U0001F600\t0PipeEnd"},
        {"identity ending in a line break", L"id-1\r\n", L"id-2", 0, L"PipeStartE id-1\r\n\tid-2\t0PipeEnd"},
    };
    SyncHostProcess host(L"--answer ok");
    ASSERT_TRUE(host.Started());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const Outcome outcome = Send(c.first, c.second, c.operation);
        EXPECT_FALSE(outcome.failed);
        EXPECT_EQ(L"ok", outcome.text);

        const std::vector<SyncHostRequest> requests = host.Requests();
        ASSERT_EQ(i + 1, requests.size());
        const SyncHostRequest& request = requests.back();
        EXPECT_EQ(Utf16Bytes(c.text) + std::string(2, '\0'), request.raw);
        EXPECT_EQ(c.text.size() * 2 + 2, request.raw.size());
        EXPECT_NE(std::string::npos, request.line.find(" framed=yes command=E "));
        EXPECT_EQ(GetCurrentProcessId(), request.pid);
        // The client lets the server identify it, not act as it.
        EXPECT_TRUE(request.level == "identification" || (RunningUnderWine() && request.level == "impersonation"))
            << request.level;
    }
}

TEST(HostAnswerTest, OnlyAnAnswerBeginningWithFailureMarkerFails)
{
    struct Case {
        const char* name;
        std::wstring options;
        bool failed;
        std::wstring text;
    };
    const std::vector<Case> cases = {
        {"plain text", L"--answer done", false, L"done"},
        {"exactly the marker", L"--answer FAILURE.", true, L"FAILURE."},
        {"marker and reason", L"--answer \"FAILURE. disk full\"", true, L"FAILURE. disk full"},
        {"marker in lower case", L"--answer failure.", false, L"failure."},
        {"marker without its full stop", L"--answer FAILURE", false, L"FAILURE"},
        {"marker later in the text", L"--answer \"not FAILURE.\"", false, L"not FAILURE."},
        {"empty answer", L"", false, L""},
        {"one read buffer exactly", L"--answer-chars 32768", false, Pattern(32768)},
        {"several read buffers joined in order", L"--answer-chars 100000", false, Pattern(100000)},
        {"late answer", L"--delay 300 --answer late", false, L"late"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncHostProcess host(c.options);
        ASSERT_TRUE(host.Started());
        const size_t mark = LogMark();
        const Outcome outcome = Send(L"S", L"T", 0);
        EXPECT_EQ(c.failed, outcome.failed);
        EXPECT_TRUE(c.text == outcome.text) << "answer of " << outcome.text.size() << " characters";
        const std::string log = LogTextSince(mark);
        const std::string errorLine = "Error in : KVHostConnection::CopyCreateMoveItem->" + Utf8(c.text) + "\r\n";
        EXPECT_EQ(c.failed ? 1u : 0u, CountOf(log, errorLine)) << log;
        EXPECT_EQ(1u, host.Requests().size());
    }
}

TEST(HostFailureTest, FailedExchangesThrowTheirFailureText)
{
    struct Case {
        const char* name;
        const wchar_t* options;  // null: no host runs
        std::vector<std::string> errorLines;
        std::wstring text;
        const char* hostRecord;  // what the host records of the connection (null: nothing)
    };
    const std::vector<Case> cases = {
        {"host not running",
         nullptr,
         {"Failed creating pipe 2\r\n"},
         FixtureOpenFailedText(kFixtureStoreName, 2),
         nullptr},
        {"host closes without answering",
         L"--close",
         {"Failed reading pipe data ", "current response len 0 - \r\n"},
         kFixtureReadText,
         "closed n=1"},
        {"byte-mode pipe", L"--byte-mode", {"Failed setting pipe state "}, kFixtureModeText, "norequest n=1"},
        // The safe form: a server whose user cannot be shown to be ours gets nothing.
        {"server identity not verifiable",
         L"--hide-identity",
         {"Pipe server does not run as the calling user, process id "},
         FixtureOpenFailedText(kFixtureStoreName, 5),
         "norequest n=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SyncHostProcess> host;
        if (c.options) {
            // One connection: the host ends once it has recorded it.
            host.reset(new SyncHostProcess(std::wstring(c.options) + L" --count 1"));
            ASSERT_TRUE(host->Started());
        }
        const size_t mark = LogMark();
        const Outcome outcome = Send(L"S", L"T", 0);
        EXPECT_TRUE(outcome.failed);
        EXPECT_EQ(c.text, outcome.text);
        const std::string log = LogTextSince(mark);
        for (const std::string& line : c.errorLines)
            EXPECT_NE(std::string::npos, log.find(line)) << line << "\n" << log;
        EXPECT_NE(std::string::npos,
                  log.find("Error in : KVHostConnection::CopyCreateMoveItem->" + Utf8(c.text) + "\r\n"))
            << log;
        if (host) {
            EXPECT_TRUE(host->WaitForExit(60000));
            bool recorded = false;
            for (const std::string& line : host->RecordLines())
                recorded = recorded || line.compare(0, std::string(c.hostRecord).size(), c.hostRecord) == 0;
            EXPECT_TRUE(recorded) << c.hostRecord;
            if (std::string(c.hostRecord).compare(0, 9, "norequest") == 0) {
                EXPECT_TRUE(host->Requests().empty());
            }
        }
    }
}

// The pipe opened, but its server cannot be shown to run as the calling user: the error
// line says so and names the server's process id, no open failure is logged, and the
// request fails with the open failure text for error 5.
TEST(HostFailureTest, RefusedServerIsLoggedWithItsProcessId)
{
    SyncHostProcess host(L"--hide-identity --count 1");
    ASSERT_TRUE(host.Started());
    const std::vector<std::string> lines = host.RecordLines();
    unsigned long serverPid = 0;
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(1, sscanf(lines[0].c_str(), "start pid=%lu", &serverPid)) << lines[0];
    ASSERT_NE(0ul, serverPid);

    const size_t mark = LogMark();
    const Outcome outcome = Send(L"S", L"T", 0);
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(FixtureOpenFailedText(kFixtureStoreName, 5), outcome.text);
    const std::string log = LogTextSince(mark);
    EXPECT_EQ(1u, CountOf(log, "Pipe server does not run as the calling user, process id " + std::to_string(serverPid) +
                                   "\r\n"))
        << log;
    EXPECT_EQ(std::string::npos, log.find("Failed creating pipe")) << log;
    EXPECT_TRUE(host.WaitForExit(60000));
    EXPECT_TRUE(host.Requests().empty());
}

TEST(HostBusyTest, BusyPipeIsWaitedForThenServed)
{
    SyncHostProcess host(L"--busy 3000 --answer served");
    ASSERT_TRUE(host.Started());
    const Outcome outcome = Send(L"S", L"T", 0);
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(L"served", outcome.text);
    // The request was started while the host held the pipe: it is served after the hold.
    const std::vector<std::string> lines = host.RecordLines();
    size_t busyEnd = lines.size(), request = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "busy-end")
            busyEnd = i;
        if (lines[i].compare(0, 8, "request ") == 0 && request == lines.size())
            request = i;
    }
    ASSERT_LT(busyEnd, lines.size());
    EXPECT_LT(busyEnd, request);
}

TEST(HostBusyTest, PipeThatGoesAwayDuringTheWaitGivesTheBusyText)
{
    SyncHostProcess host(L"--busy 3000 --count 0");
    ASSERT_TRUE(host.Started());
    const size_t mark = LogMark();
    const Outcome outcome = Send(L"S", L"T", 0);
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(kFixtureBusyText, outcome.text);
    EXPECT_NE(std::string::npos, LogTextSince(mark).find("Failed waiting for pipe "));
    EXPECT_TRUE(host.Requests().empty());
}

TEST(HostPipeNameTest, NameComesFromTheLogonNameAndIsComputedOnce)
{
    SyncHostProcess host(L"--answer ok");
    ASSERT_TRUE(host.Started());
    EXPECT_FALSE(Send(L"S", L"T", 0).failed);
    EXPECT_FALSE(Send(L"S", L"", 5).failed);

    const wchar_t* name = KVHostConnection::GetPipeName();
    EXPECT_EQ(ExpectedPipeName(), name);
    EXPECT_EQ(name, KVHostConnection::GetPipeName());
    // Every request of this process so far read the user name through one computation.
    EXPECT_EQ(1u, CountOf(LogText(), "Pipe name calculated - " + Utf8(ExpectedPipeName()) + "\r\n"));
}

TEST(HostPipeNameTest, StoreNameIsTheTrimmedDefaultText)
{
    EXPECT_EQ(kFixtureStoreName, KVHostConnection::GetMessageStoreName());
}
