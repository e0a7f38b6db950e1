// For the test programs linked as Hoza.exe is, without GoogleTest: each
// case runs in a child process of its own, the program started again with
// the case's name, so that a case may end its process or hang it.
#ifndef HOZA_TESTS_CHILDCASE_H
#define HOZA_TESTS_CHILDCASE_H

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace kit {

enum { kChildCaseMs = 60000 };

// Runs this program with the case's name and waits for its end, at most
// kChildCaseMs (then it is ended). True with its exit code when it ended by
// itself; false for a name longer than the command line takes here.
inline bool RunChildCase(const char *name, DWORD *code)
{
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(0, self, sizeof self);
    if (n == 0 || n >= sizeof self || std::strlen(name) > 32)
        return false;
    char cmd[MAX_PATH + 40];
    wsprintfA(cmd, "\"%s\" %s", self, name);
    STARTUPINFOA si;
    std::memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    if (!CreateProcessA(self, cmd, 0, 0, TRUE, 0, 0, 0, &si, &pi))
        return false;
    bool ended = WaitForSingleObject(pi.hProcess, kChildCaseMs) == WAIT_OBJECT_0 && GetExitCodeProcess(pi.hProcess, code);
    if (!ended)
        TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return ended;
}

// Runs every case as a child; each must end by itself with its expected
// exit code. 0 when all did, else 1.
template <class Case, size_t N>
int RunAllChildCases(const Case (&cases)[N])
{
    int failed = 0;
    for (size_t i = 0; i < N; ++i) {
        const Case &c = cases[i];
        DWORD code = 0;
        const bool ended = RunChildCase(c.name, &code);
        const bool ok = ended && code == c.expected;
        std::printf("%s: %s: %s, exit code %lu (expected %lu)\n", ok ? "ok" : "FAILED", c.name,
                    ended ? "ended" : "did not run to its end within 60 s", static_cast<unsigned long>(code),
                    static_cast<unsigned long>(c.expected));
        failed += ok ? 0 : 1;
    }
    if (failed)
        return 1;
    // The last word, which only a run to the end prints.
    std::printf("all %u cases ended as expected\n", static_cast<unsigned>(N));
    return 0;
}

// A case program's main: with no argument it runs every case as a child
// (each case has a name and its expected exit code); with a case's name,
// this process is that child and runs it (run(theCase)).
template <class Case, size_t N, class Run>
int ChildCaseMain(int argc, char **argv, const Case (&cases)[N], Run run)
{
    std::setvbuf(stdout, 0, _IONBF, 0);
    if (argc == 1)
        return RunAllChildCases(cases);
    for (size_t i = 0; i < N; ++i) {
        if (std::strcmp(argv[1], cases[i].name) == 0)
            return run(cases[i]);
    }
    std::printf("no case %s\n", argv[1]);
    return 2;
}

} // namespace kit

#endif
