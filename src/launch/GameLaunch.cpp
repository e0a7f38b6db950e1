#include "GameLaunch.h"

#include "FindFile.h"
#include "../state/HozaDialog.h"
#include "../state/Settings.h"

#include <windows.h>

static void ReportError(const char *text)
{
    MessageBoxA(0, text, "ERROR", MB_SYSTEMMODAL | MB_ICONERROR);
}

void OnStartGame()
{
    if (g_pDialog->m_bModified) {
        int answer = MessageBoxA(0, "コンフィグ内容を保存してから実行しますか？", "ゲーム開始 - 確認",
                                 MB_SYSTEMMODAL | MB_ICONWARNING | MB_YESNOCANCEL);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES)
            SaveSettings();
    }
    LaunchGame();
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
        ReportError("Game.exeが見つかりません。");
        return;
    }

    if (!CreateProcessA(path, 0, 0, 0, FALSE, 0, 0, 0, &si, &pi)) {
        ReportError("Game.exeが起動できません。");
        return;
    }
    // The launcher neither waits for the game nor needs its handles.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    PostQuitMessage(0);
}
