// Start game in-process, where a save can be made to fail.
#include <gtest/gtest.h>

#include "../src/shell/Shell.h"
#include "../src/state/HozaDialog.h"
#include "../src/state/Settings.h"
#include "Boxes.h"
#include "Contract.h"
#include "Driver.h"
#include "Scoped.h"
#include "Scratch.h"

#include <windows.h>

namespace {

using namespace contract;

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
    const std::string gameFolder = dir.Dir("Game");
    ASSERT_TRUE(CopyFileA(kit::StandInExe().c_str(), (gameFolder + "\\game.exe").c_str(), FALSE));
    kit::ScopedStateObject state;

    {
        kit::ScopedCurrentDirectory cwd(dir.path());
        ASSERT_TRUE(cwd.ok());
        ASSERT_EQ(1, LoadSettings());
        g_pDialog->m_ButtonAssign[0] = 18;
        g_pDialog->m_bModified = TRUE;
        kit::RegWriteSpy writes;
        writes.RefuseAll();

        kit::BoxAnswerer box(kStartTitle, IDYES);
        // The Start game button's command, as the window procedure gets it.
        MainWndProc(0, WM_COMMAND, MAKEWPARAM(kIdStart, BN_CLICKED), 0);
        box.Finish();
        EXPECT_TRUE(box.seen());
        EXPECT_EQ(kStartText, box.text());
        EXPECT_GT(writes.attempts(), 0) << "Yes did not try to save";
    }

    EXPECT_EQ(0, TakeQuitCode());
    EXPECT_TRUE(g_pDialog->m_bModified) << "the save failed, so the edits are still unsaved";
    EXPECT_FALSE(kit::WaitForGameRecord(gameFolder).empty()) << "the game was not started";
    const std::vector<unsigned char> stored = kit::ReadRegBinary(kButtonAssign);
    ASSERT_EQ(static_cast<size_t>(kAssignCount), stored.size());
    EXPECT_EQ(kDefaultAssign[0], stored[0]) << "the failed save wrote the edit after all";
}

} // namespace
