// Start game in-process, where a save can be made to fail.
#include <gtest/gtest.h>

#include "../src/launch/Launch.h"
#include "../src/state/HozaDialog.h"
#include "Boxes.h"
#include "Driver.h"
#include "Scratch.h"

#include <windows.h>

namespace {

LONG WINAPI FailingWrite(HKEY, LPCSTR, DWORD, DWORD, const BYTE *, DWORD)
{
    return ERROR_ACCESS_DENIED;
}

// The code of the last quit message waiting in this thread's queue, or -1.
int TakeQuitCode()
{
    WPARAM code = 0;
    return kit::DrainMessages(&code) ? static_cast<int>(code) : -1;
}

TEST(StartGame, YesWithAFailingSaveStillStartsTheGame)
{
    kit::ScratchHkcu hkcu;
    kit::TempDir dir;
    const std::string game = dir.Make("Game\\game.exe");
    ASSERT_TRUE(CopyFileA(kit::StandInExe().c_str(), game.c_str(), FALSE));
    const std::string record = dir.path() + "\\Game\\game-record.txt";

    char saved[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryA(dir.path().c_str()));
    CHozaDialog::GetInstance();
    ASSERT_EQ(1, LoadSettings());
    g_pDialog->m_ButtonAssign[0] = 18;
    g_pDialog->m_bModified = TRUE;
    RegSetValueFn real = g_pfnRegSetValue;
    g_pfnRegSetValue = FailingWrite;

    {
        kit::BoxAnswerer box(L"ゲーム開始 - 確認", IDYES);
        OnStartGame();
        box.Finish();
        EXPECT_TRUE(box.seen());
        EXPECT_EQ(L"コンフィグ内容を保存してから実行しますか？", box.text());
    }

    g_pfnRegSetValue = real;
    SetCurrentDirectoryA(saved);
    EXPECT_EQ(0, TakeQuitCode());
    EXPECT_TRUE(g_pDialog->m_bModified) << "the save failed, so the edits are still unsaved";
    EXPECT_TRUE(kit::WaitUntil([&] { return kit::FileExists(record); })) << "the game was not started";
    const std::vector<unsigned char> stored = kit::ReadRegBinary("ButtonAssign");
    ASSERT_EQ(25u, stored.size());
    EXPECT_EQ(g_DefaultButtonAssign[0], stored[0]) << "the failed save wrote the edit after all";
    CHozaDialog::ReleaseInstance();
}

} // namespace
