#include "GameLaunch.h"

#include "FindFile.h"
#include "../Texts.h"

#include <windows.h>

static void ReportError(const wchar_t *text)
{
    MessageBoxW(0, text, TEXT_ERROR_TITLE, MB_SYSTEMMODAL | MB_ICONERROR);
}

// The not-found box, and why nothing was searched: the folder's name.
static void ReportFolderNameUnusable()
{
    wchar_t text[ARRAYSIZE(TEXT_GAME_NOT_FOUND) + ARRAYSIZE(TEXT_FOLDER_NAME_UNUSABLE)]; // room for the break
    lstrcpyW(text, TEXT_GAME_NOT_FOUND);
    lstrcatW(text, L"\n");
    lstrcatW(text, TEXT_FOLDER_NAME_UNUSABLE);
    ReportError(text);
}

void LaunchGame()
{
    STARTUPINFOA si = STARTUPINFOA();
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi = PROCESS_INFORMATION();

    char dir[MAX_PATH], path[MAX_PATH];
    const CurrentDirectoryForm form = GetAnsiCurrentDirectory(dir);
    if (form == CURRENT_DIR_UNUSABLE) {
        ReportFolderNameUnusable();
        return;
    }
    if (form == CURRENT_DIR_NONE || !FindFileRecursive("game.exe", dir, path)) {
        ReportError(TEXT_GAME_NOT_FOUND);
        return;
    }

    // Started in the short form too, so that the game's own ANSI calls get
    // a current directory that they can hold.
    if (!CreateProcessA(path, 0, 0, 0, FALSE, 0, 0, form == CURRENT_DIR_SHORT ? dir : 0, &si, &pi)) {
        ReportError(TEXT_GAME_NOT_STARTED);
        return;
    }
    // The launcher neither waits for the game nor needs its handles.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    PostQuitMessage(0);
}
