// Work that might run away, given a time limit: it runs on a worker thread,
// so that a runaway fails its test instead of hanging the whole run.
#ifndef HOZA_TESTS_BOUNDED_H
#define HOZA_TESTS_BOUNDED_H

#include <windows.h>

namespace kit {

// Runs work() on a worker thread and waits up to timeoutMs for it. A
// worker still running then is ended where it stands, and whatever work()
// was writing to is left as it was. True when work() returned in time.
template <class Work>
bool RunWithin(DWORD timeoutMs, Work work)
{
    struct Worker {
        static DWORD WINAPI Main(LPVOID p)
        {
            (*static_cast<Work *>(p))();
            return 0;
        }
    };
    HANDLE h = CreateThread(0, 0, Worker::Main, &work, 0, 0);
    if (!h)
        return false;
    const bool done = WaitForSingleObject(h, timeoutMs) == WAIT_OBJECT_0;
    if (!done) {
        // Ending a thread is itself asynchronous: let it be gone before
        // `work` is.
        TerminateThread(h, 1);
        WaitForSingleObject(h, 5000);
    }
    CloseHandle(h);
    return done;
}

} // namespace kit

#endif
