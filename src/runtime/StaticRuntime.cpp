// What the launcher gives the static mingw-w64 runtime in place of two of
// its larger parts, to keep the shipped file small (see docs/size.md).
// Linked into the launcher as an object of its own, so that the
// linker takes these before it looks in the runtime's libraries.
#if defined(__MINGW32__)

#include <windows.h>
#include <pthread.h>

#include <cerrno>
#include <cstdlib>
#include <exception>

// Reached only when an exception is not caught (the launcher catches the
// one it can meet). It ends the program with abort(), as the runtime's own
// handler does after printing the exception's type to stderr: a GUI
// program has no console to show that, and the printing brings in the name
// demangler and a printf.
namespace __gnu_cxx {
void __verbose_terminate_handler()
{
    std::abort();
}
} // namespace __gnu_cxx

// The posix-threads runtime reaches threads through winpthreads, which
// would add 33 KB to the shipped file. Its exception handling asks for
// nothing but a run-once, a lock and a thread-local slot, given here on
// kernel32: correct on any thread, though the launcher runs only one. What
// they leave out ends the program at once rather than waiting for ever.
extern "C" {

int pthread_once(pthread_once_t *once, void (*init)(void))
{
    // While init runs, the word holds the id of the thread running it
    // (never 0, and never DONE: thread ids are multiples of 4). No cleanup
    // here, so that the runtime brings no unwinder into programs without
    // exceptions.
    const pthread_once_t DONE = -1;
    const pthread_once_t self = static_cast<pthread_once_t>(GetCurrentThreadId());
    pthread_once_t seen = PTHREAD_ONCE_INIT;
    if (__atomic_compare_exchange_n(once, &seen, self, false, __ATOMIC_ACQUIRE, __ATOMIC_ACQUIRE)) {
        init();
        __atomic_store_n(once, DONE, __ATOMIC_RELEASE);
        return 0;
    }
    // Its own thread finds it still running only when init called it again
    // or threw: either would wait for ever.
    while ((seen = __atomic_load_n(once, __ATOMIC_ACQUIRE)) != DONE) {
        if (seen == self)
            std::abort();
        Sleep(1);
    }
    return 0;
}

// A lock word: PTHREAD_MUTEX_INITIALIZER or 0 when free, 1 when held.
// Never held for more than a few instructions, so a yielding spin will do.
// Only a plain lock: one set up as recursive or error-checking, locked
// twice on one thread, would spin for ever, so locking one at all ends the
// program.
enum { MUTEX_FREE = 0, MUTEX_HELD = 1 };

int pthread_mutex_init(pthread_mutex_t *m, const pthread_mutexattr_t *)
{
    __atomic_store_n(m, MUTEX_FREE, __ATOMIC_RELEASE);
    return 0;
}

int pthread_mutex_destroy(pthread_mutex_t *)
{
    return 0;
}

int pthread_mutex_lock(pthread_mutex_t *m)
{
    for (;;) {
        pthread_mutex_t seen = __atomic_load_n(m, __ATOMIC_RELAXED);
        if (seen == PTHREAD_RECURSIVE_MUTEX_INITIALIZER || seen == PTHREAD_ERRORCHECK_MUTEX_INITIALIZER)
            std::abort();
        if (seen != MUTEX_HELD
            && __atomic_compare_exchange_n(m, &seen, MUTEX_HELD, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED))
            return 0;
        Sleep(1);
    }
}

int pthread_mutex_unlock(pthread_mutex_t *m)
{
    __atomic_store_n(m, MUTEX_FREE, __ATOMIC_RELEASE);
    return 0;
}

// The destructor is not kept: the runtime's one key holds a small block for
// each thread that has thrown, which the system takes back with the
// process, and the launcher's one thread ends only with the process.
int pthread_key_create(pthread_key_t *key, void (*)(void *))
{
    DWORD index = TlsAlloc();
    if (index == TLS_OUT_OF_INDEXES)
        return EAGAIN;
    *key = index;
    return 0;
}

// TlsGetValue clears the last error, which the caller may not have read yet.
void *pthread_getspecific(pthread_key_t key)
{
    DWORD lastError = GetLastError();
    void *value = TlsGetValue(key);
    SetLastError(lastError);
    return value;
}

int pthread_setspecific(pthread_key_t key, const void *value)
{
    return TlsSetValue(key, const_cast<void *>(value)) ? 0 : EINVAL;
}

} // extern "C"

#endif
