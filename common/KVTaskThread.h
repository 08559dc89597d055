// Holder of one worker thread: its handle and id, a stop flag, its task and a lock.
// Stop ends the held thread within a bounded wait and ends it by force when it does
// not stop in time.
#pragma once

#include <windows.h>

#include "CriticalSection.h"

#include <functional>

class KVTaskThreadBase {
public:
    virtual ~KVTaskThreadBase() = default;
    virtual DWORD GetThreadId() = 0;
};

template <typename T>
class KVTaskThread : public KVTaskThreadBase {
public:
    KVTaskThread();
    KVTaskThread(const KVTaskThread&) = delete;
    KVTaskThread& operator=(const KVTaskThread&) = delete;
    // Stops the thread, then deletes the lock; the task goes last.
    ~KVTaskThread() override;

    DWORD GetThreadId() override;

    // Waits up to StopWaitMilliseconds for the held thread, terminates it (exit code 1)
    // when it is still running, closes its handle and resets the fields. Without a
    // held thread only the fields are reset.
    void Stop();

    static constexpr DWORD StopWaitMilliseconds = 5000;

protected:
    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
    int state_ = 0;  // 0 after construction, 2 after Stop
    bool stop_ = false;
    std::function<T()> task_;
    CriticalSection lock_;
};

extern template class KVTaskThread<bool>;
