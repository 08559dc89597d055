// The pipe client's first use in a process: the pipe name computed once while 16
// threads make their first request at the same moment, and the message-store name
// read from its setting.
#include "KVHostConnection.h"

#include "SyncHostTestSupport.h"
#include "TestLogging.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace testsupport;

namespace {

struct Result {
    bool failed = true;
    std::wstring text;
    const wchar_t* pipeName = nullptr;
};

Result SendCopy(const std::wstring& first)
{
    Result result;
    try {
        result.text = KVHostConnection::CopyCreateMoveItem(first, L"T", 0);
        result.failed = false;
    } catch (CStdStr<wchar_t>* error) {
        const std::unique_ptr<CStdStr<wchar_t>> owned(error);
        result.text = *owned;
    }
    result.pipeName = KVHostConnection::GetPipeName();
    return result;
}

}  // namespace

TEST(HostFirstUseTest, SixteenFirstRequestsAtOnceShareOneComputedName)
{
    StartTestLogging(true, true);
    SyncHostProcess host(L"--answer ok");
    ASSERT_TRUE(host.Started());

    const int kThreads = 16;
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(nullptr, go);
    std::vector<Result> results(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            WaitForSingleObject(go, INFINITE);
            results[i] = SendCopy(L"S" + std::to_wstring(i));
        });
    SetEvent(go);
    for (std::thread& thread : threads)
        thread.join();
    CloseHandle(go);

    const std::wstring expected = ExpectedPipeName();
    for (int i = 0; i < kThreads; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(results[i].failed);
        EXPECT_EQ(L"ok", results[i].text);
        EXPECT_EQ(results[0].pipeName, results[i].pipeName);
        EXPECT_EQ(expected, results[i].pipeName);
    }
    std::set<std::string> requests;
    for (const SyncHostRequest& request : host.Requests())
        requests.insert(request.raw);
    EXPECT_EQ(static_cast<size_t>(kThreads), requests.size());
    for (int i = 0; i < kThreads; ++i)
        EXPECT_EQ(1u, requests.count(Utf16Bytes(L"PipeStartE S" + std::to_wstring(i) + L"\tT\t0PipeEnd") +
                                     std::string(2, '\0')));
    EXPECT_EQ(1u, CountOf(LogText(), "Pipe name calculated - " + Utf8(expected) + "\r\n"));
}

TEST(HostFirstUseTest, StoreNameComesFromItsSettingTrimmed)
{
    StartTestLogging(true, true);
    ASSERT_TRUE(UseHostFixtureStrings());
    UserSettingsKeyGuard settings;
    ASSERT_TRUE(settings.SetString(L"OverrideMessageStoreName", L"  Override Store \t"));

    // No host runs: the open failure text carries the store name.
    const Result result = SendCopy(L"S");
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(FixtureOpenFailedText(L"Override Store", 2), result.text);
    EXPECT_EQ(L"Override Store", KVHostConnection::GetMessageStoreName());
}
