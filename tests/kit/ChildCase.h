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

// A case program's main: with no argument it runs every case as a child
// (runAll); with a case's name, this process is that child and runs it
// (run(theCase)).
template <class Case, size_t N, class Run>
int ChildCaseMain(int argc, char **argv, const Case (&cases)[N], int (*runAll)(), Run run)
{
    std::setvbuf(stdout, 0, _IONBF, 0);
    if (argc == 1)
        return runAll();
    for (size_t i = 0; i < N; ++i) {
        if (std::strcmp(argv[1], cases[i].name) == 0)
            return run(cases[i]);
    }
    std::printf("no case %s\n", argv[1]);
    return 2;
}

} // namespace kit

#endif
