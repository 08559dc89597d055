#include "KVTaskThread.h"

#include <ostream>

#include "KVLog.h"

namespace {
const int StateStopped = 2;
}

template <typename T>
KVTaskThread<T>::KVTaskThread() = default;

template <typename T>
KVTaskThread<T>::~KVTaskThread()
{
    Stop();
}

template <typename T>
DWORD KVTaskThread<T>::GetThreadId()
{
    return threadId_;
}

template <typename T>
void KVTaskThread<T>::Stop()
{
    stop_ = true;
    if (thread_) {
        // A failed wait counts as an ended thread: only the handle is closed.
        if (WaitForMultipleObjects(1, &thread_, TRUE, StopWaitMilliseconds) == WAIT_TIMEOUT) {
            KV_LOG_ERROR << L"Terminating thread that didn't exit " << threadId_ << std::endl;
            TerminateThread(thread_, 1);
        }
        CloseHandle(thread_);
    }
    thread_ = nullptr;
    threadId_ = 0;
    stop_ = false;
    state_ = StateStopped;
}

template class KVTaskThread<bool>;
