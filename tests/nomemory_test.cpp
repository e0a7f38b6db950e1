// A state object that cannot be allocated ends the launcher with exit code
// 1, in a program linked as Hoza.exe is, with the shipped file's runtime:
// the runtime's own operator new meets a malloc that fails, throws
// std::bad_alloc, and the launcher catches it.
//
// No GoogleTest here: it needs the parts of the runtime that the shipped
// file leaves out. Run without arguments, the program starts itself once
// for each case and checks the exit code; the started copy runs the
// launcher as WinMain does, with malloc failing as the case says.
#include "../src/shell/Shell.h"
#include "../src/state/HozaDialog.h"
#include "kit/ChildCase.h"
#include "../harness/Contract.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// 0: malloc works; 1: the next call fails; 2: every call fails from now on.
volatile int g_failMode = 0;
volatile long g_failures = 0;
volatile size_t g_failedSize = 0;

typedef void *(__cdecl *MallocFn)(size_t);
MallocFn g_realMalloc = 0;

// Looked up on first use (before main), and kept in a plain global: a
// guarded static would bring in the thread library as well.
MallocFn RealMalloc()
{
    if (!g_realMalloc)
        g_realMalloc = reinterpret_cast<MallocFn>(
            reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("msvcrt.dll"), "malloc")));
    return g_realMalloc;
}

struct Case {
    const char *name;
    int failMode;
    DWORD expected; // the launcher's exit code
};

// With every allocation failing, the exception itself comes from the
// runtime's emergency pool, under its lock. The runtime makes each thread's
// exception record on the thread's first exception, with malloc: that one
// must have been made before (a thread that has never thrown ends in
// abort() there).
const Case kCases[] = {
    // Only the state object's allocation fails.
    { "state-object", 1, 1 },
    // Every allocation fails from the state object's on, after an earlier
    // exception.
    { "no-memory", 2, 1 },
};

// The launcher as WinMain runs it, its exit code that of this process.
int RunCase(const Case &c)
{
    if (c.failMode == 2) {
        try {
            throw 0;
        } catch (int) {
        }
    }
    g_failMode = c.failMode;
    int code = RunLauncher(GetModuleHandleA(0), SW_SHOWNORMAL);
    g_failMode = 0;

    // The exit code is the launcher's, unless the failure was not the one
    // the case meant: that shows with a code of its own.
    WNDCLASSEXA wc;
    wc.cbSize = sizeof wc;
    if (g_failures < 1 || (c.failMode == 1 && g_failures != 1)) {
        std::printf("%s: %ld failed allocations\n", c.name, g_failures);
        return 100;
    }
    if (g_failedSize != sizeof(CHozaDialog)) {
        std::printf("%s: the first failed allocation was %u bytes, not the state object's %u\n", c.name,
                    static_cast<unsigned>(g_failedSize), static_cast<unsigned>(sizeof(CHozaDialog)));
        return 101;
    }
    if (g_pDialog) {
        std::printf("%s: a state object is left\n", c.name);
        return 102;
    }
    if (GetClassInfoExA(GetModuleHandleA(0), contract::kMainClass, &wc)) {
        std::printf("%s: the launcher went on to register its window class\n", c.name);
        return 103;
    }
    return code;
}

} // namespace

// The seam: every malloc of this program, the runtime's included, comes here.
extern "C" void *malloc(size_t size)
{
    if (g_failMode) {
        if (g_failures++ == 0)
            g_failedSize = size;
        if (g_failMode == 1)
            g_failMode = 0;
        return 0;
    }
    return RealMalloc()(size);
}

int main(int argc, char **argv)
{
    return kit::ChildCaseMain(argc, argv, kCases, RunCase);
}
