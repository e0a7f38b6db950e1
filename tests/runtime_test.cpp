// The thread calls that the shipped file's runtime is given in place of
// winpthreads (src/runtime/StaticRuntime.cpp), in a program linked as
// Hoza.exe is. What they leave out, a recursive or error-checking lock and
// a run-once whose function throws, ends the program with abort() (exit
// code 3) instead of waiting for ever; a plain lock and run-once work.
//
// No GoogleTest here, as in nomemory_test. Run without arguments, the
// program starts itself once for each case, waits a bounded time, and
// checks the exit code.
#include "kit/ChildCase.h"

#include <windows.h>
#include <pthread.h>

#include <cstdio>

namespace {

int g_initRuns = 0;

void CountRun()
{
    ++g_initRuns;
}

void Throw()
{
    throw 1;
}

// The lock and run-once as the runtime uses them; 0 when they behave.
int Plain()
{
    pthread_mutex_t m = PTHREAD_MUTEX_INITIALIZER;
    for (int i = 0; i < 2; ++i) {
        if (pthread_mutex_lock(&m) != 0 || pthread_mutex_unlock(&m) != 0)
            return 10;
    }
    pthread_once_t once = PTHREAD_ONCE_INIT;
    pthread_once(&once, CountRun);
    pthread_once(&once, CountRun);
    return g_initRuns == 1 ? 0 : 11;
}

int LockTwice(pthread_mutex_t m)
{
    pthread_mutex_lock(&m);
    pthread_mutex_lock(&m);
    return 0;
}

int Recursive()
{
    return LockTwice(PTHREAD_RECURSIVE_MUTEX_INITIALIZER);
}

int ErrorCheck()
{
    return LockTwice(PTHREAD_ERRORCHECK_MUTEX_INITIALIZER);
}

int OnceThrows()
{
    pthread_once_t once = PTHREAD_ONCE_INIT;
    try {
        pthread_once(&once, Throw);
    } catch (int) {
    }
    pthread_once(&once, CountRun);
    return 0;
}

struct Case {
    const char *name;
    int (*run)();
    DWORD expected;
};

const Case kCases[] = {
    { "plain", Plain, 0 },
    { "recursive-lock-twice", Recursive, 3 },
    { "errorcheck-lock-twice", ErrorCheck, 3 },
    { "once-init-throws", OnceThrows, 3 },
};

} // namespace

int main(int argc, char **argv)
{
    return kit::ChildCaseMain(argc, argv, kCases, [](const Case &c) { return c.run(); });
}
