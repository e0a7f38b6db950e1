#include "GameLaunch.h"

#include "FindFile.h"
#include "../state/HozaDialog.h"

#include <windows.h>

static void ReportError(int text)
{
    MessageBoxW(0, Text(text), Text(TEXT_ERROR_TITLE), MB_SYSTEMMODAL | MB_ICONERROR);
}

void LaunchGame()
{
    STARTUPINFOA si = STARTUPINFOA();
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi = PROCESS_INFORMATION();

    char path[MAX_PATH];
    if (!FindBelowCurrentDirectory("game.exe", path)) {
        ReportError(TEXT_GAME_NOT_FOUND);
        return;
    }

    if (!CreateProcessA(path, 0, 0, 0, FALSE, 0, 0, 0, &si, &pi)) {
        ReportError(TEXT_GAME_NOT_STARTED);
        return;
    }
    // The launcher neither waits for the game nor needs its handles.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    PostQuitMessage(0);
}
