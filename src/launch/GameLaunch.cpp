#include "GameLaunch.h"

#include "FindFile.h"
#include "../state/HozaDialog.h"

#include <windows.h>

static void ShowError(const CHozaDialog *dlg, const wchar_t *text)
{
    MessageBoxW(0, text, Text(dlg, TEXT_ERROR_TITLE), MB_SYSTEMMODAL | MB_ICONERROR);
}

static void ReportError(const CHozaDialog *dlg, int text)
{
    ShowError(dlg, Text(dlg, text));
}

// The not-found box, and why nothing was searched: the folder's name.
static void ReportFolderNameUnusable(const CHozaDialog *dlg)
{
    wchar_t text[2 * TEXT_CHARS]; // each text is shorter than TEXT_CHARS: room for both and the break
    lstrcpyW(text, Text(dlg, TEXT_GAME_NOT_FOUND));
    lstrcatW(text, L"\n");
    lstrcatW(text, Text(dlg, TEXT_FOLDER_NAME_UNUSABLE));
    ShowError(dlg, text);
}

void LaunchGame(const CHozaDialog *dlg)
{
    STARTUPINFOA si = STARTUPINFOA();
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi = PROCESS_INFORMATION();

    char dir[MAX_PATH], path[MAX_PATH];
    const CurrentDirectoryForm form = GetAnsiCurrentDirectory(dir);
    if (form == CURRENT_DIR_UNUSABLE) {
        ReportFolderNameUnusable(dlg);
        return;
    }
    if (form == CURRENT_DIR_NONE || !FindFileRecursive("game.exe", dir, path)) {
        ReportError(dlg, TEXT_GAME_NOT_FOUND);
        return;
    }

    // Started in the short form too, so that the game's own ANSI calls get
    // a current directory that they can hold.
    if (!CreateProcessA(path, 0, 0, 0, FALSE, 0, 0, form == CURRENT_DIR_SHORT ? dir : 0, &si, &pi)) {
        ReportError(dlg, TEXT_GAME_NOT_STARTED);
        return;
    }
    // The launcher neither waits for the game nor needs its handles.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    PostQuitMessage(0);
}
