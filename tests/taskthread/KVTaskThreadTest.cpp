#include "KVTaskThread.h"

#include <gtest/gtest.h>

#include <string>

#include "HandleHolder.h"
#include "KVLog.h"
#include "TestLogging.h"

namespace {

// Gives the test the holder's fields, and a way to hand it a thread (nothing in the
// module starts one).
class HeldTaskThread : public KVTaskThread<bool> {
public:
    void Hold(HANDLE thread, DWORD id)
    {
        thread_ = thread;
        threadId_ = id;
    }
    HANDLE Handle() const { return thread_; }
    int State() const { return state_; }
    bool StopRequested() const { return *static_cast<const volatile bool*>(&stop_); }
    bool HasTask() const { return static_cast<bool>(task_); }
};

void ExpectReset(HeldTaskThread& holder)
{
    EXPECT_EQ(holder.Handle(), nullptr);
    EXPECT_EQ(holder.GetThreadId(), 0u);
    EXPECT_FALSE(holder.StopRequested());
    EXPECT_EQ(holder.State(), 2);
}

// Thread bodies. A "watcher" ends as soon as the holder's stop flag is set; a
// "stuck" thread waits for an event that is never set.
struct ThreadStart {
    HeldTaskThread* holder;
    HANDLE never;
};

DWORD WINAPI Watcher(void* param)
{
    auto* start = static_cast<ThreadStart*>(param);
    while (!start->holder->StopRequested())
        Sleep(1);
    return 7;
}

DWORD WINAPI Stuck(void* param)
{
    WaitForSingleObject(static_cast<ThreadStart*>(param)->never, INFINITE);
    return 7;
}

const char TerminateText[] = "Terminating thread that didn't exit ";

// Starts a thread, hands it to the holder and keeps a second handle of our own to
// read its exit code afterwards.
struct StartedThread {
    HandleOrNullHolder own;
    HANDLE given = nullptr;
    DWORD id = 0;
};

StartedThread StartHeld(HeldTaskThread& holder, LPTHREAD_START_ROUTINE body, ThreadStart* start)
{
    StartedThread t;
    t.given = CreateThread(nullptr, 0, body, start, 0, &t.id);
    EXPECT_NE(t.given, nullptr);
    HANDLE own = nullptr;
    DuplicateHandle(GetCurrentProcess(), t.given, GetCurrentProcess(), &own, 0, FALSE, DUPLICATE_SAME_ACCESS);
    t.own.reset(own);
    holder.Hold(t.given, t.id);
    return t;
}

DWORD ExitCodeAfterEnd(const HandleOrNullHolder& thread)
{
    EXPECT_EQ(WaitForSingleObject(thread.get(), 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread.get(), &code);
    return code;
}

bool HandleIsOpen(HANDLE h)
{
    DWORD flags = 0;
    return GetHandleInformation(h, &flags) != FALSE;
}

}  // namespace

TEST(TaskThread, ConstructedEmpty)
{
    HeldTaskThread holder;
    EXPECT_EQ(holder.Handle(), nullptr);
    EXPECT_EQ(holder.GetThreadId(), 0u);
    EXPECT_EQ(holder.State(), 0);
    EXPECT_FALSE(holder.StopRequested());
    EXPECT_FALSE(holder.HasTask());
}

// Stop without a thread waits for nothing and writes nothing; a second Stop changes
// nothing further. Also through the base class, as the process-wide instance is used.
TEST(TaskThread, StopWithoutThreadOnlyResets)
{
    testsupport::StartTestLogging(true, true);
    const size_t mark = testsupport::LogMark();
    HeldTaskThread holder;
    holder.Stop();
    ExpectReset(holder);
    holder.Stop();
    ExpectReset(holder);
    KVTaskThreadBase* base = &holder;
    EXPECT_EQ(base->GetThreadId(), 0u);
    {
        KVTaskThread<bool> destroyedUnused;
    }
    EXPECT_EQ(testsupport::LogTextSince(mark), "");
}

// A thread that ends within the wait: the handle is closed, nothing is written and
// the thread keeps its own exit code. Stop sets the flag before it waits.
TEST(TaskThread, ThreadThatEndsInTime)
{
    testsupport::StartTestLogging(true, true);
    const size_t mark = testsupport::LogMark();
    HeldTaskThread holder;
    ThreadStart start{&holder, nullptr};
    StartedThread t = StartHeld(holder, Watcher, &start);
    EXPECT_EQ(holder.GetThreadId(), t.id);

    holder.Stop();

    ExpectReset(holder);
    EXPECT_FALSE(HandleIsOpen(t.given));
    EXPECT_EQ(ExitCodeAfterEnd(t.own), 7u);
    EXPECT_EQ(testsupport::LogTextSince(mark).find(TerminateText), std::string::npos);
}

// A thread still running after the wait is terminated with exit code 1 and its
// handle closed; the error line names its id only while the error switch is on.
TEST(TaskThread, ThreadThatDoesNotEndIsTerminated)
{
    for (const bool errorSwitch : {true, false}) {
        SCOPED_TRACE(errorSwitch ? "error switch on" : "error switch off");
        testsupport::StartTestLogging(errorSwitch, true);
        const size_t mark = testsupport::LogMark();
        HandleOrNullHolder never(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        HeldTaskThread holder;
        ThreadStart start{&holder, never.get()};
        StartedThread t = StartHeld(holder, Stuck, &start);

        holder.Stop();

        ExpectReset(holder);
        EXPECT_FALSE(HandleIsOpen(t.given));
        EXPECT_EQ(ExitCodeAfterEnd(t.own), 1u);
        const std::string log = testsupport::LogTextSince(mark);
        const std::string line = std::string(TerminateText) + std::to_string(t.id) + "\r\n";
        if (errorSwitch) {
            EXPECT_NE(log.find(line), std::string::npos) << log;
            EXPECT_NE(log.find("KVTaskThread.cpp:"), std::string::npos) << log;
            // The line's severity letter: the text since the mark starts with a line.
            const size_t newline = log.rfind('\n', log.find(TerminateText));
            const size_t lineStart = newline == std::string::npos ? 0 : newline + 1;
            EXPECT_EQ(log[lineStart], 'E') << log;
        } else {
            EXPECT_EQ(log, "");
        }
    }
}

// A handle the wait cannot use counts as an ended thread: no line, nothing
// terminated, fields reset. The holder is given an open handle of its own, one
// without the right to wait on it, and closes it.
TEST(TaskThread, FailedWaitCountsAsEnded)
{
    testsupport::StartTestLogging(true, true);
    const size_t mark = testsupport::LogMark();
    HandleOrNullHolder event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    HANDLE unwaitable = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), event.get(), GetCurrentProcess(), &unwaitable, EVENT_MODIFY_STATE,
                                FALSE, 0));
    ASSERT_EQ(WaitForSingleObject(unwaitable, 0), WAIT_FAILED);
    HeldTaskThread holder;
    holder.Hold(unwaitable, 4242);
    holder.Stop();
    ExpectReset(holder);
    EXPECT_FALSE(HandleIsOpen(unwaitable));
    EXPECT_EQ(testsupport::LogTextSince(mark), "");
}

// The destructor stops a held thread too: a finished thread's handle is closed.
TEST(TaskThread, DestructorStopsHeldThread)
{
    HANDLE given = nullptr;
    HandleOrNullHolder own;
    ThreadStart start{nullptr, nullptr};  // outlives the holder and its thread
    {
        HeldTaskThread holder;
        start.holder = &holder;
        StartedThread t = StartHeld(holder, Watcher, &start);
        given = t.given;
        own = std::move(t.own);
    }
    EXPECT_FALSE(HandleIsOpen(given));
    EXPECT_EQ(ExitCodeAfterEnd(own), 7u);
}
