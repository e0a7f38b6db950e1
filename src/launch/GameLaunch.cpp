#include "GameLaunch.h"

#include "FindFile.h"
#include "../shell/Shell.h"

#include <windows.h>

static void ReportError(const char *text)
{
    MessageBoxA(0, text, "ERROR", MB_SYSTEMMODAL | MB_ICONERROR);
}

void OnStartGame()
{
    if (AskToSaveEdits("コンフィグ内容を保存してから実行しますか？", "ゲーム開始 - 確認"))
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
